#pragma once

#include "FigureSizes.h"
#include "RunRequest.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string>
#include <vector>

// A picture's limits: its size in pixels (points for PDF), a PNG's pixel
// density and the pixels a side that density may make.
inline constexpr int MinPlotWidth = 200, MinPlotHeight = 150, MaxPlotSide = 4000;
inline constexpr double MinPlotScale = 0.5, MaxPlotScale = 4;
inline constexpr int MaxPlotPixels = 8000;

// What one run of quillet-trace is asked to do: the run (the cell, its
// current, method and step, as the study library takes them) and the
// tool's outputs. The defaults are the program's own at start-up.
struct TTraceOptions : TRunRequest
{
    std::optional<double> SeedOption; // --seed, as given

    bool Csv = false;        // the CSV rows: named by --csv, or printed when nothing else is asked
    bool Spikes = false;     // a CSV row per spike: sweep,current_pA,step_pA,t_ms
    bool SpikeLines = false; // "sweep N:" and the spike times, a line per sweep
    QString OutDir;          // --out-dir: rows.csv, spikes.csv, stats.csv there, from one run
    bool Stats = false;      // one row of firing statistics per sweep
    bool Rheobase = false;   // the rheobase and the rest state's bifurcation

    QString PlotFile;              // a picture of the last sweep (or of the f-I curve)
    std::optional<QSize> PlotSize; // --size; none: the format's own (DefaultFigureSize)
    bool Phase = false;            // the phase view, with nullclines

    // The figure's own options.
    QStringList Panels;           // --panels: of "v", "u", "I", in that order; empty: v and I
    double PlotScale = 1;         // --scale: the PNG's pixel density
    bool NoResets = false;        // --no-resets: the phase plane without its reset lines
    std::optional<QString> Title; // --title: the figure's own title; empty: none
    double FontPt = 0;            // --font-size: the text's size in points; 0: from the size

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
