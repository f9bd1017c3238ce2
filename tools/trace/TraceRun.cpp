#include "TraceRun.h"

#include "TraceProgress.h"
#include "TraceRows.h"
#include "TraceStats.h"

#include <cstdio>
#include <cstring>

namespace {

const char *Variable(const TDivergence &d)
{
    if (d.V && d.U)
        return "both the membrane potential v and the recovery variable u";
    return d.V ? "the membrane potential v" : "the recovery variable u";
}

int ReportDivergence(const TDivergence &d, long Sweep, const QString &Where = QString())
{
    PrintError(QStringLiteral("the model diverged%4 in sweep %1 at t = %2 ms: %3 left the range "
                              "of single precision. Everything before it is written; choose "
                              "other constants (a larger C, or b nearer 0) to stay finite.")
                   .arg(Sweep)
                   .arg(d.DataCnt)
                   .arg(QLatin1String(Variable(d)))
                   .arg(Where));
    return ExitDiverged;
}

float StartCurrent(const TTraceOptions &o)
{
    return o.Current.value_or(o.Preset ? o.Preset->Current : 90.0f);
}

} // namespace

void PrintError(const QString &Message)
{
    std::fprintf(stderr, "quillet-trace: %s\n", Message.toLocal8Bit().constData());
}

int WriteFailed(const TTraceOutput &Out)
{
    PrintError(QStringLiteral("cannot write the output: %1. Nothing more is written.")
                   .arg(QString::fromLocal8Bit(std::strerror(Out.Error()))));
    return ExitWriteFailed;
}

TSweepEngine Prepare(const TTraceOptions &o, float Current)
{
    TSweepEngine engine;
    engine.StartUp(Current);
    TNeuronModel &m = engine.Model;
    for (std::size_t i = 0; i < ConstantRules.size(); ++i) {
        if (o.Preset)
            m.*ConstantRules[i].Field = o.Preset->Constants[i];
        if (o.Constants[i])
            m.*ConstantRules[i].Field = *o.Constants[i];
    }
    if (o.Preset)
        m.vpeak = o.Preset->vpeak;
    if (o.vpeak)
        m.vpeak = *o.vpeak;
    engine.Start();
    return engine;
}

int RunSweeps(const TTraceOptions &o, TTraceOutput &out, TPlotData *Plot)
{
    // With --currents, each current runs as a run of its own, from rest.
    const std::vector<float> currents = o.Currents.empty() ? std::vector<float>{StartCurrent(o)} : o.Currents;
    const bool each = !o.Currents.empty(); // a block or column names the current
    const long sweeps = long(o.Sweeps.value_or(1));
    TTraceProgress progress(sweeps * long(currents.size()), "sweeps");

    if (o.Stats)
        out.Text(each ? "current_pA," : "").Text("sweep,spikes,rate_hz,first_spike_ms,isi_mean_ms,isi_cv\n");
    else if (!o.Spikes)
        WriteCsvHeader(out);

    std::vector<double> spikes;
    for (std::size_t n = 0; n < currents.size() && !out.Failed(); ++n) {
        const float current = currents[n];
        TSweepEngine engine = Prepare(o, current);
        TPlotRun *run = nullptr;
        if (Plot) {
            Plot->Model = engine.Model;
            run = &Plot->Runs.emplace_back();
            run->Current = current;
        }
        if (o.Spikes && each)
            out.Text("current ").Number(current).Text(" pA:\n");
        for (long sweep = 1; sweep <= sweeps && !out.Failed(); ++sweep) {
            spikes.clear();
            const bool keep = run && sweep == sweeps;
            for (;;) {
                // The last sweep of a plot runs as the window's tick, segments and all.
                TStepResult r;
                if (keep) {
                    const TTickResult t = engine.Tick(o.WindowLo, o.WindowHi, current);
                    if (!t.SweepEnd && !t.Diverged)
                        run->LastSweep.push_back(t);
                    r = t; // its step
                } else {
                    r = engine.Step(o.WindowLo, o.WindowHi, current);
                }
                if (r.Divergence) {
                    if (o.Spikes)
                        WriteSpikeLine(out, sweep, spikes); // the good part of this sweep
                    if (!out.Flush())
                        return WriteFailed(out);
                    return ReportDivergence(*r.Divergence, sweep,
                                            each ? QStringLiteral(" at %1 pA").arg(double(current)) : QString());
                }
                if (r.SweepEnd)
                    break;
                if (r.Spiked)
                    spikes.push_back(r.DataCnt);
                if (!o.Spikes && !o.Stats) {
                    WriteCsvRow(out, sweep, r, engine.Model);
                    if (out.Failed())
                        break; // the rest could not be written either
                }
            }
            if (o.Spikes) {
                WriteSpikeLine(out, sweep, spikes);
            } else if (o.Stats) {
                const TFiringStats s = FiringStats(spikes, o.WindowLo, o.WindowHi);
                if (each)
                    out.Number(current).Char(',');
                out.Number(sweep).Char(',').Number(long(s.Spikes)).Char(',');
                Field(out, s.RateHz).Char(',');
                Field(out, s.FirstSpike).Char(',');
                Field(out, s.IsiMean).Char(',');
                Field(out, s.IsiCv).Char('\n');
            }
            progress.Done(long(n) * sweeps + sweep);
        }
    }
    return out.Flush() ? ExitDone : WriteFailed(out);
}

int RunFi(const TTraceOptions &o, TTraceOutput &out, TPlotData *Plot)
{
    const TFiRange &fi = *o.Fi;
    const long sweeps = long(o.Sweeps.value_or(1));
    TTraceProgress progress(long(fi.Points) * sweeps, "sweeps");
    out.Text("current_pA,spikes,rate_hz,first_spike_ms\n");
    std::vector<double> spikes;
    for (int i = 0; i < fi.Points && !out.Failed(); ++i) {
        const float current = float(fi.Current(i));
        TSweepEngine engine = Prepare(o, current);
        TPlotRun *run = nullptr;
        if (Plot) {
            if (i == 0)
                Plot->Model = engine.Model;
            run = &Plot->Runs.emplace_back();
            run->Current = current;
        }
        for (long sweep = 1; sweep <= sweeps; ++sweep) {
            spikes.clear();
            for (;;) {
                const TStepResult r = engine.Step(o.WindowLo, o.WindowHi, current);
                if (r.Divergence) {
                    if (!out.Flush())
                        return WriteFailed(out);
                    return ReportDivergence(*r.Divergence, sweep, QStringLiteral(" at %1 pA").arg(double(current)));
                }
                if (r.SweepEnd)
                    break;
                if (r.Spiked)
                    spikes.push_back(r.DataCnt);
            }
            if (run && sweep == 1)
                run->FirstSpikes = spikes;
            progress.Done(long(i) * sweeps + sweep);
        }
        // The steady state: the last sweep's firing.
        const TFiringStats s = FiringStats(spikes, o.WindowLo, o.WindowHi);
        out.Number(double(current)).Char(',').Number(long(s.Spikes)).Char(',');
        Field(out, s.RateHz).Char(',');
        Field(out, s.FirstSpike).Char('\n');
        if (run)
            run->LastSpikes = spikes;
    }
    return out.Flush() ? ExitDone : WriteFailed(out);
}
