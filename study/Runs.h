#pragma once

#include "Excitability.h"
#include "RunData.h"
#include "RunRequest.h"
#include "TextOutput.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

// How a run ended, as quillet-trace's exit codes (--help lists them).
enum : int { ExitDone = 0, ExitBadInput = 2, ExitDiverged = 3, ExitWriteFailed = 4 };
// Not an exit of the tool: a run its caller stopped (TRunWatch).
inline constexpr int ExitStopped = -1;

// Where the outputs of a run of sweeps go: each null where it is not asked
// for. One simulation feeds them all.
struct TSweepOutputs
{
    TTextOutput *Rows = nullptr;       // the CSV rows
    TTextOutput *Spikes = nullptr;     // a CSV row per spike
    TTextOutput *SpikeLines = nullptr; // "sweep N:" and the spike times
    TTextOutput *Stats = nullptr;      // a CSV row of statistics per sweep
    std::vector<TTextOutput *> All() const
    {
        std::vector<TTextOutput *> all;
        for (TTextOutput *out : {Rows, Spikes, SpikeLines, Stats})
            if (out)
                all.push_back(out);
        return all;
    }
};

// Who watches a run: told how much of it is done (sweeps for RunSweeps,
// currents for RunFi), and, for RunFi, stopped as soon as Cancel turns
// true (RunFi then returns ExitStopped).
struct TRunWatch
{
    std::function<void(long Done, long Total)> Progress; // on the run's thread
    const std::atomic<bool> *Cancel = nullptr;
};

// The runs every front end makes of a request: its sweeps as CSV rows,
// spike lists or statistics; the f-I curve; the rheobase and the rest
// state's bifurcation. Each returns an exit code; where it is not ExitDone
// (nor ExitStopped), Error holds one line saying what went wrong, for the
// caller to show. Plot, when given, receives what the figure needs.
int RunSweeps(const TRunRequest &Run, const TSweepOutputs &Outputs, TPlotData *Plot, std::string &Error,
              const TRunWatch *Watch = nullptr);
int RunFi(const TRunRequest &Run, TTextOutput &Out, TPlotData *Plot, std::string &Error,
          const TRunWatch *Watch = nullptr);
int RunRheobase(const TRunRequest &Run, TTextOutput &Out, std::string &Error);

// How many sweeps RunSweeps runs in all, for a progress bar.
long SweepCount(const TRunRequest &Run);

// What a divergence was: "the model diverged in sweep 1 at t = 12 ms: the
// membrane potential v left the range of single precision." Where, when
// given, follows "diverged" (" at 50 pA").
std::string DivergenceText(const TDivergence &d, long Sweep, TMethod Method, const std::string &Where = {});

// The whole message of a run a divergence stopped: DivergenceText and what
// to change.
std::string DivergenceMessage(const TDivergence &d, long Sweep, TMethod Method, const std::string &Where = {});

// The message of an output that could not be written.
std::string WriteFailedText(const TTextOutput &Out);

// A system error's text as a clause: strerror's, its first letter small.
std::string SystemReasonText(int Errno);
