// quillet-trace's output beside the plain ways of producing the same:
// CSV rows through its buffered to_chars writer against the same rows
// through printf, and the spike lists against a bare loop over NeuronStep.
// Every variant runs the same sweeps of the study tool's driver (or the bare
// step) and writes to /dev/null. And the option parser on long command lines.

#include "CellSweep.h"
#include "RunRows.h"
#include "TextOutput.h"
#include "TraceOptions.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Sweeps = 10;

void BM_CsvTraceWriter(benchmark::State &state)
{
    const int fd = ::open("/dev/null", O_WRONLY);
    for (auto _ : state) {
        TTextOutput out(fd);
        TCellSweep e{TCellSetup{}};
        for (long sweep = 1; sweep <= Sweeps; ++sweep)
            for (;;) {
                const TCellStep r = e.Step();
                if (r.SweepEnd)
                    break;
                WriteCsvRow(out, sweep, r, e);
            }
        out.Flush();
    }
    ::close(fd);
    state.SetItemsProcessed(state.iterations() * Sweeps * 1001);
}

void BM_CsvPrintf(benchmark::State &state)
{
    FILE *f = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        TCellSweep e{TCellSetup{}};
        for (long sweep = 1; sweep <= Sweeps; ++sweep)
            for (;;) {
                const TCellStep r = e.Step();
                if (r.SweepEnd)
                    break;
                std::fprintf(f, "%ld,%.9g,%.9g,%.9g,%.9g,%d\n", sweep, e.Time(r.N), r.I, r.V, r.U, r.Spiked ? 1 : 0);
            }
        std::fflush(f);
    }
    std::fclose(f);
    state.SetItemsProcessed(state.iterations() * Sweeps * 1001);
}

void BM_SpikesTrace(benchmark::State &state)
{
    const int fd = ::open("/dev/null", O_WRONLY);
    for (auto _ : state) {
        TTextOutput out(fd);
        TCellSweep e{TCellSetup{}};
        for (long sweep = 1; sweep <= Sweeps; ++sweep) {
            e.FinishSweep();
            WriteSpikeLine(out, sweep, e.Spikes());
        }
        out.Flush();
    }
    ::close(fd);
    state.SetItemsProcessed(state.iterations() * Sweeps * 1001);
}

// The least a spike list can cost: the model step in a loop, the window
// test inline, spike times collected, nothing printed.
void BM_SpikesBareLoop(benchmark::State &state)
{
    std::vector<double> spikes;
    for (auto _ : state) {
        TNeuronModel m;
        m.ResetConstants();
        float v = m.v, u = m.u;
        for (int sweep = 1; sweep <= Sweeps; ++sweep) {
            spikes.clear();
            for (int t = 0; t <= 1000; ++t) {
                m._I = t > 1 && t < 1000 ? 90.0f : 1.0f;
                if (m.NeuronStep(v, u))
                    spikes.push_back(t);
                v = m.NextV;
                u = m.NextU;
            }
            v = 0;
            u = m.u;
            benchmark::DoNotOptimize(spikes.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * Sweeps * 1001);
}

} // namespace

// The option parser on a command line of N repeated --stimulus, which must
// grow in proportion to N (the complexity Google Benchmark fits, oN).
void BM_ParseRepeatedStimuli(benchmark::State &state)
{
    QStringList args;
    for (long i = 0; i < state.range(0); ++i)
        args << QStringLiteral("--stimulus") << QStringLiteral("step:0:1:1");
    QString error;
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseTraceOptions(args, error));
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_ParseRepeatedStimuli)->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_CsvTraceWriter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CsvPrintf)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpikesTrace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpikesBareLoop)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
