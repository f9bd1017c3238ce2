#pragma once

#include "TraceOutput.h"

#include <cmath>
#include <optional>
#include <vector>

// The firing of one sweep while the current flows: the spikes at sweep
// positions strictly between Lo and Hi (Hi - Lo - 1 ms of current).
struct TFiringStats
{
    int Spikes = 0;
    std::optional<double> RateHz;     // 1000 * Spikes / (Hi - Lo - 1)
    std::optional<double> FirstSpike; // ms, the sweep position of the first
    std::optional<double> IsiMean;    // ms, mean interval between consecutive spikes
    std::optional<double> IsiCv;      // standard deviation / mean of the intervals
};

inline TFiringStats FiringStats(const std::vector<double> &SpikeTimes, int Lo, int Hi)
{
    TFiringStats s;
    std::vector<double> inside;
    for (double t : SpikeTimes)
        if (t > Lo && t < Hi)
            inside.push_back(t);
    s.Spikes = int(inside.size());
    const int duration = Hi - Lo - 1;
    if (duration > 0)
        s.RateHz = 1000.0 * s.Spikes / duration;
    if (!inside.empty())
        s.FirstSpike = inside.front();
    if (inside.size() >= 2) {
        const double n = double(inside.size() - 1);
        double sum = 0;
        for (std::size_t i = 1; i < inside.size(); ++i)
            sum += inside[i] - inside[i - 1];
        const double mean = sum / n;
        double squares = 0;
        for (std::size_t i = 1; i < inside.size(); ++i)
            squares += (inside[i] - inside[i - 1] - mean) * (inside[i] - inside[i - 1] - mean);
        s.IsiMean = mean;
        if (mean > 0)
            s.IsiCv = std::sqrt(squares / n) / mean;
    }
    return s;
}

// An optional number as a CSV field: empty when it does not exist.
inline TTraceOutput &Field(TTraceOutput &Out, const std::optional<double> &Value)
{
    if (Value)
        Out.Number(*Value);
    return Out;
}
