// The study tool's methods side by side, per step: forward Euler in double
// precision at the book's 0.25 ms against the window's step (extended
// precision, single stores) at its 1 ms, each over the same 1000 ms of
// sweeps of the same cells; f-I curves of 400 currents as quillet-trace
// --fi 0:399:1 runs them (the defaults, and RS with the accurate method),
// written to /dev/null; at equal accuracy (every spike within 0.01 ms of
// the converged solution) the accurate method against Euler at the coarsest
// step of 1 / m ms that reaches it; and the accurate method through a noisy
// sweep of 60 s and of 600 s, a hold of the noise every 0.01 ms.

#include "CellSweep.h"
#include "Presets.h"
#include "Runs.h"
#include "TextOutput.h"
#include "TraceOptions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

namespace {

TCellSetup Cell(const char *Name, TMethod Method, int StepsPerMs, int T = 1000)
{
    TRunRequest r;
    r.Preset = FindPreset(Name);
    r.Constants.back() = T;
    r.Method = Method;
    r.StepsPerMs = StepsPerMs;
    return SetupOf(r, r.Preset->Current);
}

// One sweep of 1000 ms per iteration; the items are steps.
void Steps(benchmark::State &state, const char *Name, TMethod Method, int StepsPerMs)
{
    long steps = 0, spikes = 0;
    for (auto _ : state) {
        TCellSweep run(Cell(Name, Method, StepsPerMs));
        for (;;) {
            const TCellStep r = run.Step();
            if (r.SweepEnd)
                break;
            spikes += r.Spiked;
            ++steps;
        }
    }
    benchmark::DoNotOptimize(spikes);
    state.SetItemsProcessed(steps);
}

// The spikes of one sweep of a cell at its current.
std::vector<TSpike> SpikesOf(const TCellSetup &Setup)
{
    TCellSweep run(Setup);
    run.FinishSweep();
    return run.Spikes();
}

// The largest distance of a spike from the converged one (the accurate
// method at a tolerance far below the default), or infinity when the
// counts differ.
double WorstError(const std::vector<TSpike> &Spikes, const std::vector<TSpike> &Converged)
{
    if (Spikes.size() != Converged.size())
        return std::numeric_limits<double>::infinity();
    double worst = 0;
    for (std::size_t i = 0; i < Spikes.size(); ++i)
        worst = std::max(worst, std::fabs(Spikes[i].T - Converged[i].T));
    return worst;
}

// One sweep of the cell at its book current per iteration, by Euler at the
// coarsest step that holds every spike within 0.01 ms (arg 0), or by the
// accurate method (arg 1); the counters say the step and the error.
void EqualAccuracy(benchmark::State &state, const char *Name, double Current)
{
    TRunRequest r;
    r.Preset = FindPreset(Name);
    r.Tolerance = 1e-13;
    const std::vector<TSpike> converged = SpikesOf(SetupOf(r, Current));
    TCellSetup setup;
    r.Tolerance = DefaultTolerance;
    if (state.range(0) == 1) {
        setup = SetupOf(r, Current);
    } else {
        r.Method = TMethod::Euler;
        for (int m = 4;; m *= 2) {
            r.StepsPerMs = m;
            setup = SetupOf(r, Current);
            if (WorstError(SpikesOf(setup), converged) <= 0.01 || m > 1 << 20)
                break;
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(SpikesOf(setup));
    state.counters["step_ms"] = 1.0 / setup.StepsPerMs;
    state.counters["error_ms"] = WorstError(SpikesOf(setup), converged);
}

// One sweep of T ms of the cell under a noise stimulus per iteration, by
// the accurate method, its spikes only (as --spikes runs it).
void NoisySweep(benchmark::State &state, const char *Name, const char *Noise, int T)
{
    TRunRequest r;
    r.Preset = FindPreset(Name);
    r.Constants.back() = T;
    std::string why;
    r.Stimuli = {*ParseStimulus(Noise, why)};
    const TCellSetup setup = SetupOf(r, 0);
    std::size_t spikes = 0;
    for (auto _ : state)
        spikes = SpikesOf(setup).size();
    state.counters["spikes"] = double(spikes);
}

void FiCurve400(benchmark::State &state, QStringList Args)
{
    QString error;
    const std::optional<TTraceOptions> o = ParseTraceOptions(Args, error);
    const int fd = ::open("/dev/null", O_WRONLY);
    for (auto _ : state) {
        TTextOutput out(fd);
        std::string why;
        RunFi(*o, out, nullptr, why);
    }
    ::close(fd);
    state.SetItemsProcessed(state.iterations() * 400);
}

} // namespace

BENCHMARK_CAPTURE(Steps, RS_window_1ms, "RS", TMethod::Window, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Steps, RS_euler_0_25ms, "RS", TMethod::Euler, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Steps, CH_window_1ms, "CH", TMethod::Window, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Steps, CH_euler_0_25ms, "CH", TMethod::Euler, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Steps, TC_window_1ms, "TC", TMethod::Window, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Steps, TC_euler_0_25ms, "TC", TMethod::Euler, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FiCurve400, window_1ms, QStringList{"--fi", "0:399:1"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FiCurve400, RS_exact, QStringList{"--preset", "RS", "--fi", "0:399:1"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EqualAccuracy, RS_100pA, "RS", 100)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EqualAccuracy, FS_400pA, "FS", 400)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(NoisySweep, RS_60s, "RS", "noise:90:20:5", 60000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NoisySweep, CH_60s, "CH", "noise:300:50:5", 60000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NoisySweep, FS_60s, "FS", "noise:200:50:5", 60000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NoisySweep, LTS_60s, "LTS", "noise:200:50:5", 60000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NoisySweep, RS_600s, "RS", "noise:90:20:5", 600000)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK_CAPTURE(NoisySweep, CH_600s, "CH", "noise:300:50:5", 600000)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK_CAPTURE(NoisySweep, FS_600s, "FS", "noise:200:50:5", 600000)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK_CAPTURE(NoisySweep, LTS_600s, "LTS", "noise:200:50:5", 600000)->Unit(benchmark::kSecond)->Iterations(3);

BENCHMARK_MAIN();
