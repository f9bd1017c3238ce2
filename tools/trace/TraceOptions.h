#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What one run of quillet-trace is asked to do. The defaults are the
// program's own at start-up.
struct TTraceOptions
{
    // Constants as the Constants panel sets them, in the order of its table
    // (ConstantRules); unset means the default.
    std::array<std::optional<float>, 9> Constants;
    std::optional<float> Current; // the current slider's value, pA (default 90)
    std::optional<float> Sweeps;  // how many sweeps (default 1)
    int WindowLo = 1;             // the range slider's MinPosition
    int WindowHi = 1000;          // the range slider's MaxPosition
    bool Spikes = false;  // spike lists instead of CSV
    bool Help = false;
};

// Parses the command line (arguments without the program name). On bad input
// returns no options and sets Error to a one-line message naming the option
// and what it accepts.
std::optional<TTraceOptions> ParseTraceOptions(const QStringList &Args, QString &Error);

// The --help text.
QString TraceUsage();
