// The f-I curve of a request, each current's sweeps run side by side and
// its row written in order; the rheobase and the rest state's bifurcation.

#include "Runs.h"

#include "RunPool.h"
#include "RunRows.h"
#include "StatColumns.h"
#include "StopCheck.h"

namespace {

int Failed(std::string &Error, int Code, std::string Message)
{
    Error = std::move(Message);
    return Code;
}

} // namespace

int RunFi(const TRunRequest &o, TTextOutput &out, TPlotData *Plot, std::string &Error, const TRunWatch *Watch)
{
    const TFiRange &fi = *o.Fi;
    const long sweeps = long(o.Sweeps.value_or(DefaultSweeps));
    auto cancelled = [Watch] { return Watch && Watch->Cancel && Watch->Cancel->load(); };
    out.Text("current_pA,").Text(ColumnNames(FiColumns())).Char('\n');
    // Each current's run, side by side; written in order as they finish.
    struct TPoint
    {
        TRunPlan Plan;
        std::optional<TDivergence> Diverged;
        long Sweep = 0; // where it diverged
        TFiringStats Stats;
    };
    std::vector<TPoint> points(std::size_t(fi.Points));
    int status = ExitDone;
    TInOrder runs;
    runs.Work = [&](std::size_t i, const std::atomic<bool> &) {
        TPoint &p = points[i];
        p.Plan = PlanOf(SetupOf(o, fi.Current(int(i))));
        TCellSweep run(p.Plan.Setup);
        for (long sweep = 1; sweep <= sweeps && !p.Diverged; ++sweep)
            if ((p.Diverged = run.FinishSweep()))
                p.Sweep = sweep;
        // The steady state: the last sweep's firing.
        if (!p.Diverged)
            p.Stats = FiringStats(run.Spikes(), p.Plan.Setup, p.Plan.Counted);
    };
    runs.Take = [&](std::size_t i) {
        if (cancelled())
            return false; // results ready one after another never wait for Poll
        const TPoint &p = points[i];
        TPlotRun *kept = nullptr;
        if (Plot) {
            kept = &Plot->Runs.emplace_back();
            kept->Setup = p.Plan.Setup;
            kept->Current = fi.Current(int(i));
        }
        if (p.Diverged) {
            status = out.Flush() ? Failed(Error, ExitDiverged,
                                          DivergenceMessage(*p.Diverged, p.Sweep, p.Plan.Setup.Method,
                                                            " at " + fi.CurrentText(int(i)) + " pA"))
                                 : Failed(Error, ExitWriteFailed, WriteFailedText(out));
            return false;
        }
        out.Text(fi.CurrentText(int(i))).Char(',');
        WriteStatsRow(out, p.Stats, FiColumns());
        if (kept) {
            kept->RateInitialHz = p.Stats.RateInitialHz;
            kept->RateSteadyHz = p.Stats.RateSteadyHz;
            kept->Fires = p.Stats.Spikes > 0;
            kept->FiSpikes = p.Stats.Spikes;
            kept->BurstCycleRateHz = p.Stats.BurstCycleRateHz;
        }
        if (Watch && Watch->Progress)
            Watch->Progress(long(i + 1), long(fi.Points));
        return !out.Failed();
    };
    if (Watch && Watch->Cancel)
        runs.Poll = [&] { return !cancelled(); };
    RunInOrder(points.size(), o.JobsOrDefault(), runs);
    if (cancelled())
        return ExitStopped;
    if (status != ExitDone)
        return status;
    if (Plot && !Plot->Runs.empty()) {
        if (Watch && Watch->Cancel) {
            // The bisection gives up once Cancel turns true.
            const TStopFlagScope giveUp(*Watch->Cancel);
            try {
                Plot->Rheobase = Rheobase(SetupOf(o, 0));
            } catch (const TStopped &) {
                return ExitStopped;
            }
        } else {
            Plot->Rheobase = Rheobase(SetupOf(o, 0));
        }
    }
    return out.Flush() ? ExitDone : Failed(Error, ExitWriteFailed, WriteFailedText(out));
}

int RunRheobase(const TRunRequest &o, TTextOutput &out, std::string &Error)
{
    const TExcitability e = Excitability(SetupOf(o, 0));
    const std::vector<TExcitabilityColumn> &columns = ExcitabilityColumns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        out.Text(columns[i].Name).Char(i + 1 < columns.size() ? ',' : '\n');
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].Text)
            out.Text(columns[i].Text(e));
        else
            Field(out, columns[i].Number(e));
        out.Char(i + 1 < columns.size() ? ',' : '\n');
    }
    return out.Flush() ? ExitDone : Failed(Error, ExitWriteFailed, WriteFailedText(out));
}
