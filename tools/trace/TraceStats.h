#pragma once

#include "CellSweep.h"
#include "TraceOutput.h"

#include <cmath>
#include <optional>
#include <vector>

// The firing of one sweep while the current flows: the spikes at the steps
// strictly inside the window that lie in the sweep, over the time those
// steps take. Intervals come from whole step counts, so they are exact.
struct TFiringStats
{
    int Spikes = 0;
    std::optional<double> RateHz;        // 1000 * Spikes / the time the current flows
    std::optional<double> LatencyMs;     // from the first step with the current to the first spike
    std::optional<double> FirstIsi, LastIsi; // ms
    std::optional<double> RateInitialHz; // 1000 / FirstIsi
    std::optional<double> RateSteadyHz;  // 1000 / LastIsi
    std::optional<double> IsiMean;       // ms
    std::optional<double> IsiCv;         // sample standard deviation (n - 1) / mean
    std::optional<double> Adaptation;    // (LastIsi - FirstIsi) / (LastIsi + FirstIsi)
    bool Repetitive = false;             // at least two spikes
};

// SpikeSteps: the step indices of a sweep's spikes, in order.
inline TFiringStats FiringStats(const std::vector<long> &SpikeSteps, const TCellSweep &Sweep)
{
    const TCellSetup &s = Sweep.Setup();
    const double m = s.StepsPerMs;
    std::vector<long> inside;
    for (long n : SpikeSteps)
        if (n > long(s.WindowLo) * s.StepsPerMs && n < long(s.WindowHi) * s.StepsPerMs)
            inside.push_back(n);

    TFiringStats f;
    f.Spikes = int(inside.size());
    f.Repetitive = inside.size() >= 2;
    if (const long steps = Sweep.CurrentSteps(); steps > 0)
        f.RateHz = 1000.0 * f.Spikes / (double(steps) / m);
    if (inside.empty())
        return f;
    f.LatencyMs = double(inside.front() - Sweep.FirstCurrentStep()) / m;
    if (inside.size() < 2)
        return f;
    const std::size_t intervals = inside.size() - 1;
    f.FirstIsi = double(inside[1] - inside[0]) / m;
    f.LastIsi = double(inside[intervals] - inside[intervals - 1]) / m;
    f.RateInitialHz = 1000.0 / *f.FirstIsi;
    f.RateSteadyHz = 1000.0 / *f.LastIsi;
    f.IsiMean = double(inside.back() - inside.front()) / m / double(intervals);
    if (intervals < 2)
        return f;
    double squares = 0;
    for (std::size_t i = 1; i < inside.size(); ++i) {
        const double x = double(inside[i] - inside[i - 1]) / m - *f.IsiMean;
        squares += x * x;
    }
    f.IsiCv = std::sqrt(squares / double(intervals - 1)) / *f.IsiMean;
    f.Adaptation = (*f.LastIsi - *f.FirstIsi) / (*f.LastIsi + *f.FirstIsi);
    return f;
}

// An optional number as a CSV field: empty when it does not exist.
inline TTraceOutput &Field(TTraceOutput &Out, const std::optional<double> &Value)
{
    if (Value)
        Out.Number(*Value);
    return Out;
}
