#include "RunData.h"

#include "RunRequest.h"

TPlotData PlotDataOf(const TCellSetup &Setup, std::vector<TCellStep> LastSweep, std::vector<TSpike> Spikes)
{
    const TRunPlan plan = PlanOf(Setup);
    TPlotRun run;
    run.Setup = Setup;
    run.Current = plan.Current;
    run.Burst = plan.StepPA.has_value();
    run.LastSweep = std::move(LastSweep);
    run.Spikes = std::move(Spikes);
    TPlotData data;
    data.Runs.push_back(std::move(run));
    return data;
}
