#pragma once

#include "FigureRequest.h"
#include "RunRequest.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string>
#include <vector>

// What one run of quillet-trace is asked to do: the run (the cell, its
// current, method and step, as the study library takes them), the figure
// of --plot (as the figures take it) and the tool's outputs. The defaults are the program's own at start-up.
struct TTraceOptions : TRunRequest
{
    std::optional<double> SeedOption; // --seed, as given

    bool Csv = false;        // the CSV rows: named by --csv, or printed when nothing else is asked
    bool Spikes = false;     // a CSV row per spike: sweep,current_pA,step_pA,t_ms
    bool SpikeLines = false; // "sweep N:" and the spike times, a line per sweep
    QString OutDir;          // --out-dir: rows.csv, spikes.csv, stats.csv there, from one run
    bool Stats = false;      // one row of firing statistics per sweep
    bool Rheobase = false;   // the rheobase and the rest state's bifurcation

    QString PlotFile;      // --plot: a picture of the last sweep (or of the f-I curve)
    TFigureRequest Figure; // that picture: --phase (--fi), --panels, --size, --scale, --title, --font-size,
                           // --no-resets

    bool Help = false;
    bool Version = false;
    bool ListPresets = false;
};

// Parses the command line (arguments without the program name). On bad input
// returns no options and sets Error to a one-line message naming the option
// and what it accepts.
std::optional<TTraceOptions> ParseTraceOptions(const QStringList &Args, QString &Error);

// The --help text, and the --list-presets table.
QString TraceUsage();
QString PresetTable();
