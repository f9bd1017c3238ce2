#pragma once

#include "SweepEngine.h"
#include "TraceOptions.h"
#include "TraceOutput.h"

#include <utility>
#include <vector>

// Exit codes, as --help lists them.
enum : int { ExitDone = 0, ExitBadInput = 2, ExitDiverged = 3, ExitWriteFailed = 4 };

// What one current's run leaves for --plot.
struct TPlotRun
{
    float Current = 0;
    std::vector<TTickResult> LastSweep; // the ticks of the last sweep (not kept for --fi)
    std::vector<double> FirstSpikes;    // f-I: the spike times of the first sweep
    std::vector<double> LastSpikes;     // f-I: and of the last
};

// What a run leaves for --plot: one run per current (the sweeps' current,
// each of --currents, or each current of the f-I curve).
struct TPlotData
{
    std::vector<TPlotRun> Runs;
    TNeuronModel Model; // the constants, for the nullclines
};

// The program's start-up with this run's current, then the preset, the
// Constants panel's options and Start.
TSweepEngine Prepare(const TTraceOptions &Options, float Current);

// The sweeps as CSV rows, spike lists or statistics; the f-I curve. Each
// returns an exit code, having said on stderr what went wrong. Plot, when
// given, receives what the picture needs.
int RunSweeps(const TTraceOptions &Options, TTraceOutput &Out, TPlotData *Plot);
int RunFi(const TTraceOptions &Options, TTraceOutput &Out, TPlotData *Plot);

// One line on stderr, with the program's name.
void PrintError(const QString &Message);
int WriteFailed(const TTraceOutput &Out);
