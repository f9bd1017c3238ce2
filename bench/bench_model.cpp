// Speed of the model step and of one whole sweep of the engine.

#include "SweepEngine.h"

#include <benchmark/benchmark.h>

static void BM_NeuronStep(benchmark::State &state)
{
    TNeuronModel m;
    m.ResetConstants();
    m._I = 90;
    float v = m.v, u = m.u;
    for (auto _ : state) {
        m.NeuronStep(v, u);
        v = m.NextV;
        u = m.NextU;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_NeuronStep);

static void BM_Sweep(benchmark::State &state)
{
    TSweepEngine e;
    e.StartUp(90);
    for (auto _ : state) {
        e.Start();
        TTickResult r;
        do {
            r = e.Tick(1, 1000, 90);
            benchmark::DoNotOptimize(r);
        } while (!r.SweepEnd);
    }
    state.SetItemsProcessed(state.iterations() * 1002);
}
BENCHMARK(BM_Sweep)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
