// The study tool's two methods side by side, per step: forward Euler in
// double precision at the book's 0.25 ms against the window's step (extended
// precision, single stores) at its 1 ms, each over the same 1000 ms of
// sweeps of the same cells; and an f-I curve of 400 currents at the defaults,
// as quillet-trace --fi 0:399:1 runs it, written to /dev/null.

#include "CellSweep.h"
#include "Presets.h"
#include "TraceOptions.h"
#include "TraceOutput.h"
#include "TraceRun.h"

#include <benchmark/benchmark.h>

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

void BM_FiCurve400(benchmark::State &state)
{
    QString error;
    const std::optional<TTraceOptions> o = ParseTraceOptions({"--fi", "0:399:1"}, error);
    const int fd = ::open("/dev/null", O_WRONLY);
    for (auto _ : state) {
        TTraceOutput out(fd);
        RunFi(*o, out, nullptr);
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
BENCHMARK(BM_FiCurve400)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
