#pragma once

#include "CellSweep.h"

#include <optional>
#include <vector>

// What one run leaves for its figure.
struct TPlotRun
{
    TCellSetup Setup;                 // how it ran: constants, rule, method, step, currents
    double Current = 0;               // the current it is named by (burst mode: the one after the step)
    bool Burst = false;               // the preset's burst mode: Setup.Inside first, then Current
    std::vector<TCellStep> LastSweep; // the steps of the last sweep (not kept for an f-I curve)
    std::vector<TSpike> Spikes;       // the last sweep's spikes
    std::optional<double> RateInitialHz, RateSteadyHz; // f-I: the last sweep's, as --fi prints them
    bool Fires = false;                                // f-I: a spike while the current flows
    int FiSpikes = 0;                                  // f-I: how many
    std::optional<double> BurstCycleRateHz;            // f-I: a burster's rate over its burst cycles
};

// What a run leaves for its figure: one run per current (the sweeps'
// current, each of Currents, or each current of the f-I curve).
struct TPlotData
{
    std::vector<TPlotRun> Runs;
    std::optional<double> Rheobase; // f-I: the least current that fires, to 0.01 pA
};

// One sweep of the window's (or a Python run's) as its figure takes it,
// named by its current (after the step, in the burst mode).
TPlotData PlotDataOf(const TCellSetup &Setup, std::vector<TCellStep> LastSweep, std::vector<TSpike> Spikes);
