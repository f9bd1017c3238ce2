#include "FiringStats.h"

#include <algorithm>
#include <cmath>

TCountWindow CurrentWindow(const TCellSetup &s)
{
    if (!s.Stimuli.empty())
        return {0, double(s.T) + 1}; // the whole sweep
    return {double(s.WindowLo), double(s.WindowHi)};
}

TFiringStats FiringStats(std::span<const TSpike> Spikes, const TCellSetup &s, TCountWindow w)
{
    const bool exact = s.Method == TMethod::Exact;
    const long m = s.StepsPerMs;

    std::vector<TSpike> inside;
    for (const TSpike &x : Spikes)
        if (exact ? x.T > w.From && x.T < w.To && x.T <= s.T
                  : x.N > std::lround(w.From * m) && x.N < std::lround(w.To * m) && x.N <= long(s.T) * m)
            inside.push_back(x);
    // An interval between two spikes: from whole step counts on a grid.
    auto interval = [&](const TSpike &a, const TSpike &b) { return exact ? b.T - a.T : double(b.N - a.N) / m; };

    // The time the current flows, and where it starts.
    double onset, flows;
    long firstStep = 0; // on a grid, the first step with the current
    if (exact) {
        onset = w.From;
        flows = std::max(0.0, std::min(w.To, double(s.T)) - w.From);
    } else {
        firstStep = std::lround(w.From * m) + 1;
        const long last = std::min(std::lround(w.To * m) - 1, long(s.T) * m);
        onset = double(firstStep) / m;
        flows = double(std::max(0L, last - firstStep + 1)) / double(m);
    }

    TFiringStats f;
    f.Spikes = int(inside.size());
    if (flows > 0)
        f.RateHz = 1000.0 * f.Spikes / flows;
    if (inside.empty())
        return f;
    f.LatencyMs = exact ? inside.front().T - onset : double(inside.front().N - firstStep) / m;
    f.Repetitive = inside.back().T >= onset + 0.75 * flows;
    if (inside.size() < 2)
        return f;
    const std::size_t intervals = inside.size() - 1;
    f.FirstIsi = interval(inside[0], inside[1]);
    f.LastIsi = interval(inside[intervals - 1], inside[intervals]);
    f.RateInitialHz = 1000.0 / *f.FirstIsi;
    f.RateSteadyHz = 1000.0 / *f.LastIsi;
    f.IsiMean = interval(inside.front(), inside.back()) / double(intervals);

    // Bursts: runs of intervals each shorter than a fraction of the mean.
    const double limit = BurstFraction * *f.IsiMean;
    int inBursts = 0;
    double intraSum = 0, gapSum = 0;
    int intraCount = 0, gapCount = 0;
    std::optional<std::size_t> lastBurstEnd;
    for (std::size_t i = 0; i < intervals;) {
        if (interval(inside[i], inside[i + 1]) >= limit) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < intervals && interval(inside[j], inside[j + 1]) < limit)
            ++j;
        // Spikes i..j form a burst.
        ++f.Bursts;
        inBursts += int(j - i + 1);
        intraSum += interval(inside[i], inside[j]);
        intraCount += int(j - i);
        if (lastBurstEnd) {
            gapSum += interval(inside[*lastBurstEnd], inside[i]);
            ++gapCount;
        }
        lastBurstEnd = j;
        i = j;
    }
    if (f.Bursts > 0) {
        f.SpikesPerBurst = double(inBursts) / f.Bursts;
        f.IntraburstRateHz = 1000.0 * intraCount / intraSum;
    }
    if (gapCount > 0)
        f.InterburstIntervalMs = gapSum / gapCount;

    if (intervals < 2)
        return f;
    double squares = 0;
    for (std::size_t i = 1; i < inside.size(); ++i) {
        const double x = interval(inside[i - 1], inside[i]) - *f.IsiMean;
        squares += x * x;
    }
    f.IsiCv = std::sqrt(squares / double(intervals - 1)) / *f.IsiMean;
    f.Adaptation = (*f.LastIsi - *f.FirstIsi) / (*f.LastIsi + *f.FirstIsi);
    return f;
}
