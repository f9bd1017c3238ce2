#pragma once

#include "FiringStats.h"
#include "RunKeywords.h"
#include "RunRequest.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace py = pybind11;

// The rows of a run, every sweep's one after another, in the buffers that
// the numpy arrays of a result share: the run writes each row straight
// into them, and Python reads them without a copy.
struct TRunRows
{
    std::vector<double> T, I, V, U;  // ms (from the sweep's start), pA, mV, pA
    std::vector<std::uint8_t> Spike; // a spike since the previous row (numpy's bool)

    struct TSweepRows
    {
        std::size_t First = 0, Count = 0; // the rows
        double StartV = 0, StartU = 0;    // the state the sweep started from
        std::vector<TSpike> Spikes;
        std::vector<double> SpikeTimes;    // ms, the spikes' times
        std::optional<TFiringStats> Stats; // none for a sweep a divergence cut short
    };
    std::vector<TSweepRows> Sweeps;
};

// One run: what was asked (its keywords as the tool's command line, and
// the run they describe), the plan it ran and its rows.
struct TRunResult
{
    QStringList Args;
    TRunRequest Options;
    std::vector<TStimulus> Tables; // the stimulus' numpy arrays, also in Options.Stimuli
    bool KeepLast = false;         // the rows of the last sweep only (keep='last')
    TRunPlan Plan;
    std::shared_ptr<TRunRows> Rows = std::make_shared<TRunRows>();
};

// One sweep of a run, as Python sees it.
struct TSweepView
{
    std::shared_ptr<TRunRows> Rows;
    std::size_t Index = 0;
    const TRunRows::TSweepRows &Sweep() const { return Rows->Sweeps[Index]; }
};

// Runs the sweeps of Options, the GIL released; with KeepLast each sweep's
// rows replace the one's before (its spikes and statistics stay). Where the model diverged,
// its divergence; the rows up to it are kept. Interrupted: Python was asked
// to stop (InterruptAsked), its exception pending.
struct TDivergenceAt
{
    TDivergence Divergence;
    long Sweep = 0;
};
std::optional<TDivergenceAt> RunSweeps(TRunResult &Result, bool &Interrupted);

// Raises MemoryError where the rows of Result's sweeps would not fit in the
// memory the system has free, before any is run.
void CheckRowsFit(const TRunResult &Result);

// The run of keywords, its options and plan made, not yet run.
std::shared_ptr<TRunResult> PlannedRun(const TRunKeywords &Keywords, py::handle Keep);

// Whether Python was asked to stop (Ctrl-C, a notebook's interrupt), asked
// from a long computation that released the GIL, between its sweeps or its
// currents. When it was, the KeyboardInterrupt is pending: the caller stops
// and throws py::error_already_set once it holds the GIL again.
bool InterruptAsked();

// The firing statistics as a dict of the columns of --stats: counts as
// int, other values as float, None where a value does not exist.
py::dict StatsDict(const TFiringStats &Stats);

// Read-only numpy views of a run's rows (Rows kept alive by the view).
py::array RowsView(const std::shared_ptr<TRunRows> &Rows, const double *Data, std::size_t Count);
py::array FlagsView(const std::shared_ptr<TRunRows> &Rows, const std::uint8_t *Data, std::size_t Count);

// Raises quillet.Divergence: where and what diverged, as the tool says it
// (Where as DivergenceText takes it), that the exception keeps what ran
// before it (Kept: "rows", "curve") as its result, and what to change.
[[noreturn]] void RaiseDivergence(const TDivergenceAt &At, TMethod Method, const std::string &Where, const char *Kept,
                                  py::object Result);
