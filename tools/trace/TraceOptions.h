#pragma once

#include "ConstantsTable.h"
#include "Presets.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// The currents of an f-I curve: Lo, Lo + Step, ... up to Hi.
struct TFiRange
{
    double Lo = 0, Hi = 0, Step = 1;
    int Points = 1;
    double Current(int i) const { return Lo + i * Step; }
};

// What one run of quillet-trace is asked to do. The defaults are the
// program's own at start-up.
struct TTraceOptions
{
    // Constants as the Constants panel sets them, in the order of its table
    // (ConstantRules); unset means the preset's value, or the default.
    std::array<std::optional<float>, ConstantCount> Constants;
    std::optional<float> vpeak;   // spike cutoff, mV (default 35)
    std::optional<float> Current; // the current slider's value, pA (default 90, or the preset's)
    std::optional<float> Sweeps;  // how many sweeps (default 1)
    const TPreset *Preset = nullptr;
    int WindowLo = 1;             // the range slider's MinPosition
    int WindowHi = 1000;          // the range slider's MaxPosition

    bool Spikes = false;          // spike lists instead of CSV
    bool Stats = false;           // one row of firing statistics per sweep
    std::optional<TFiRange> Fi;   // an f-I curve instead of sweeps

    QString PlotFile;             // a picture of the last sweep (or of the f-I curve)
    QSize PlotSize{553, 316};     // the chart's size in the window
    bool Phase = false;           // the phase view, with nullclines

    // The figure's own options.
    std::vector<float> Currents;  // --currents: a run (and a panel) per current, pA
    QStringList Panels;           // --panels: of "v", "u", "I", in that order; empty: v and I
    double PlotScale = 1;         // --scale: the PNG's pixel density
    bool NoResets = false;        // --no-resets: the phase plane without its reset lines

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
