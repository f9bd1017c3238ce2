#pragma once

#include "CellSweep.h"
#include "TraceOptions.h"
#include "TraceOutput.h"

#include <utility>
#include <vector>

// Exit codes, as --help lists them.
enum : int { ExitDone = 0, ExitBadInput = 2, ExitDiverged = 3, ExitWriteFailed = 4 };

// What a run leaves for --plot.
struct TPlotData
{
    std::vector<TTickResult> LastSweep;          // the ticks of the last sweep
    std::vector<std::pair<double, double>> Curve; // f-I: current, rate
    TNeuronModel Model;                           // the constants, for the nullclines
};

// What a run of this current starts from: the program's defaults, then the
// preset, then the options.
TCellSetup Prepare(const TTraceOptions &Options, double Current);

// The sweeps as CSV rows, spike lists or statistics; the f-I curve. Each
// returns an exit code, having said on stderr what went wrong. Plot, when
// given, receives what the picture needs.
int RunSweeps(const TTraceOptions &Options, TTraceOutput &Out, TPlotData *Plot);
int RunFi(const TTraceOptions &Options, TTraceOutput &Out, TPlotData *Plot);

// One line on stderr, with the program's name.
void PrintError(const QString &Message);
int WriteFailed(const TTraceOutput &Out);
