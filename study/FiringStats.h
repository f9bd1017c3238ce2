#pragma once

#include "CellSweep.h"

#include <optional>
#include <span>
#include <vector>

// Where a sweep's firing is counted: the spikes strictly between From and
// To ms that lie inside the sweep (T may end it early).
struct TCountWindow
{
    double From = 0, To = 0;
};

// The window of a setup: its current's window.
TCountWindow CurrentWindow(const TCellSetup &Setup);

// The firing of one sweep while the current flows. With the window's method
// and Euler the spikes lie on steps and the time the current flows is that of
// the steps strictly inside the window (HI - LO - dt ms); intervals come from
// whole step counts, so they are exact. With the accurate method the spikes
// are instants and the current flows for HI - LO ms.
struct TFiringStats
{
    int Spikes = 0;
    std::optional<double> RateHz;        // 1000 * Spikes / the time the current flows
    std::optional<double> LatencyMs;     // from the current's onset (the first step with it) to the first spike
    std::optional<double> FirstIsi, LastIsi; // ms
    std::optional<double> RateInitialHz; // 1000 / FirstIsi
    std::optional<double> RateSteadyHz;  // 1000 / LastIsi
    std::optional<double> IsiMean;       // ms
    std::optional<double> IsiCv;         // sample standard deviation (n - 1) / mean
    std::optional<double> Adaptation;    // (LastIsi - FirstIsi) / (LastIsi + FirstIsi)
    // Firing that lasts: a spike in the last quarter of the time the current flows.
    bool Repetitive = false;
    // Bursts (BurstRule): how many, their mean size, the mean rate within
    // them, and the mean silence from a burst's last spike to the next
    // burst's first.
    int Bursts = 0;
    std::optional<double> SpikesPerBurst, IntraburstRateHz, InterburstIntervalMs;
};

// A burst is a run of two or more spikes whose every interval is shorter
// than half the mean interval of the sweep's spikes (the burst criterion of
// Legendy and Salcman, J Neurophysiol 53:926-939, 1985, the first stage of
// their Poisson surprise method, with two spikes enough to make a burst).
inline constexpr double BurstFraction = 0.5;

// The statistics of Spikes (a sweep's, in order) counted in Window.
TFiringStats FiringStats(std::span<const TSpike> Spikes, const TCellSetup &Setup, TCountWindow Window);
