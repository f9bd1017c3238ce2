// A request's sweeps into their outputs: the CSV rows, the spikes, the
// spike lines and the statistics, from one simulation; each current of a
// list run from the start, side by side where no rows are written.

#include "Runs.h"

#include "RunPool.h"
#include "RunRows.h"
#include "StatColumns.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

namespace {

// A number in printf's %g form with 15 significant digits, with a point
// whatever the locale (the tool's picture moves it to the user's).
std::string Number15(double Value)
{
    char text[40];
    const auto r = std::to_chars(text, text + sizeof text, Value, std::chars_format::general, 15);
    return std::string(text, r.ptr);
}

// "50 pA", or for a step protocol "50 pA after -1200 pA for 120 ms".
std::string CurrentName(const TRunPlan &Plan)
{
    const std::string current = Number15(Plan.Current) + " pA";
    if (!Plan.StepPA)
        return current;
    return current + " after " + Number15(*Plan.StepPA) + " pA for " + std::to_string(Plan.Setup.WindowHi) + " ms";
}

} // namespace

namespace {

// One run's sweeps into its outputs (each null where not asked for), and
// into Kept for --plot; the divergence that stopped it and its sweep.
struct TRunEnd
{
    std::optional<TDivergence> Diverged;
    long Sweep = 0;
};

TRunEnd RunPlan(const TRunPlan &plan, bool each, long sweeps, const TSweepOutputs &outs, TPlotRun *kept,
                const std::function<bool(long)> &SweepDone)
{
    TTextOutput *const rowsOut = outs.Rows, *const spikesOut = outs.Spikes, *const linesOut = outs.SpikeLines,
                       *const statsOut = outs.Stats;
    const std::vector<TTextOutput *> all = outs.All();
    auto failed = [&] { return std::any_of(all.begin(), all.end(), [](TTextOutput *out) { return out->Failed(); }); };
    TCellSweep run(plan.Setup);
    if (kept) {
        kept->Setup = plan.Setup;
        kept->Current = plan.Current;
        kept->Burst = plan.StepPA.has_value();
    }
    // A run of stimuli has no one current to be named by.
    const double named = plan.Setup.Stimuli.empty() ? plan.Current : std::nan("");
    if (linesOut && each)
        linesOut->Text("current ").Text(CurrentName(plan)).Text(":\n");
    auto writeSpikes = [&](long sweep) {
        if (linesOut)
            WriteSpikeLine(*linesOut, sweep, run.Spikes());
        if (spikesOut)
            for (const TSpike &spike : run.Spikes()) {
                spikesOut->Number(sweep).Char(',');
                if (!std::isnan(named))
                    spikesOut->Number(named);
                spikesOut->Char(',');
                Field(*spikesOut, plan.StepPA).Char(',').Number(spike.T).Char('\n');
            }
    };
    for (long sweep = 1; sweep <= sweeps && !failed(); ++sweep) {
        const bool keep = kept && sweep == sweeps;
        std::optional<TDivergence> diverged;
        if (rowsOut || keep) {
            for (;;) {
                const TCellStep r = run.Step();
                if (r.Divergence) {
                    diverged = r.Divergence;
                    break;
                }
                if (r.SweepEnd)
                    break;
                if (keep)
                    kept->LastSweep.push_back(r);
                if (rowsOut) {
                    if (each) // which of the currents' blocks the row is of
                        Field(rowsOut->Number(plan.Current).Char(','), plan.StepPA).Char(',');
                    WriteCsvRow(*rowsOut, sweep, r, run);
                    if (rowsOut->Failed())
                        break; // the rest could not be written either
                }
            }
        } else {
            diverged = run.FinishSweep();
        }
        if (keep)
            kept->Spikes = run.Spikes();
        writeSpikes(sweep); // with a divergence, the good part of this sweep
        if (diverged)
            return {diverged, sweep};
        if (statsOut) {
            if (each) {
                statsOut->Number(plan.Current).Char(',');
                Field(*statsOut, plan.StepPA).Char(',');
            }
            statsOut->Number(sweep).Char(',');
            WriteStatsRow(*statsOut, FiringStats(run.Spikes(), plan.Setup, plan.Counted), SweepColumns());
        }
        if (!SweepDone(sweep))
            break;
    }
    return {};
}

} // namespace

int RunSweeps(const TRunRequest &o, const TSweepOutputs &outs, TPlotData *Plot, std::string &Error,
              const TRunWatch *Watch)
{
    // With --currents, each current runs as a run of its own, from the start.
    const std::vector<TRunPlan> plans = Plans(o, o.Currents, o.BookBurst);
    const bool each = !o.Currents.empty(); // a block or column names the current
    const long sweeps = long(o.Sweeps.value_or(DefaultSweeps));
    const long total = sweeps * long(plans.size());
    auto progress = [&](long Done) {
        if (Watch && Watch->Progress)
            Watch->Progress(Done, total);
    };
    const std::vector<TTextOutput *> all = outs.All();
    auto failed = [&]() -> TTextOutput * {
        for (TTextOutput *out : all)
            if (out->Failed())
                return out;
        return nullptr;
    };
    auto flushAll = [&]() -> TTextOutput * {
        for (TTextOutput *out : all)
            if (!out->Flush())
                return out;
        return nullptr;
    };

    if (outs.Stats)
        outs.Stats->Text(each ? "current_pA,step_pA," : "").Text("sweep,").Text(ColumnNames(SweepColumns())).Char('\n');
    if (outs.Rows)
        WriteCsvHeader(outs.Rows->Text(each ? "current_pA,step_pA," : ""));
    if (outs.Spikes)
        outs.Spikes->Text("sweep,current_pA,step_pA,t_ms\n");
    if (Plot)
        Plot->Runs.resize(plans.size());

    // The runs side by side, each into text of its own, written in order;
    // with rows, whose text may be far larger than memory, one at a time
    // straight into the outputs.
    const int jobs = outs.Rows ? 1 : o.JobsOrDefault();
    struct TRunText
    {
        std::string Rows, Spikes, Lines, Stats;
        TRunEnd End;
    };
    std::vector<TRunText> texts(jobs > 1 ? plans.size() : 0);
    std::optional<TRunEnd> stopped; // the one-at-a-time run that diverged
    std::size_t stoppedAt = 0;
    TInOrder runs;
    runs.Work = [&](std::size_t n, const std::atomic<bool> &) {
        TPlotRun *kept = Plot ? &Plot->Runs[n] : nullptr;
        if (jobs <= 1) {
            const TRunEnd end = RunPlan(plans[n], each, sweeps, outs, kept, [&](long sweep) {
                progress(long(n) * sweeps + sweep);
                return true;
            });
            if (end.Diverged) {
                stopped = end;
                stoppedAt = n;
            }
            return;
        }
        TRunText &t = texts[n];
        TTextOutput rows(t.Rows), spikes(t.Spikes), lines(t.Lines), stats(t.Stats);
        const TSweepOutputs into{outs.Rows ? &rows : nullptr, outs.Spikes ? &spikes : nullptr,
                                 outs.SpikeLines ? &lines : nullptr, outs.Stats ? &stats : nullptr};
        t.End = RunPlan(plans[n], each, sweeps, into, kept, [](long) { return true; });
        for (TTextOutput *out : into.All())
            out->Flush();
    };
    runs.Take = [&](std::size_t n) {
        if (jobs > 1) {
            TRunText &t = texts[n];
            for (auto [out, text] : {std::pair{outs.Rows, &t.Rows}, std::pair{outs.Spikes, &t.Spikes},
                                     std::pair{outs.SpikeLines, &t.Lines}, std::pair{outs.Stats, &t.Stats}})
                if (out)
                    out->Text(*text);
            const TRunEnd end = t.End;
            t = TRunText(); // its text is written: free it
            t.End = end;
            if (t.End.Diverged) {
                stopped = t.End;
                stoppedAt = n;
            } else {
                progress(long(n + 1) * sweeps);
            }
        }
        return !stopped && !failed();
    };
    RunInOrder(plans.size(), jobs, runs);
    if (Plot && stopped)
        Plot->Runs.resize(stoppedAt + 1);
    if (TTextOutput *bad = flushAll()) {
        Error = WriteFailedText(*bad);
        return ExitWriteFailed;
    }
    if (stopped) {
        Error = DivergenceMessage(*stopped->Diverged, stopped->Sweep, plans[stoppedAt].Setup.Method,
                                  each ? " at " + CurrentName(plans[stoppedAt]) : std::string());
        return ExitDiverged;
    }
    return ExitDone;
}

long SweepCount(const TRunRequest &Run)
{
    return long(Run.Sweeps.value_or(DefaultSweeps)) * long(Plans(Run, Run.Currents, Run.BookBurst).size());
}
