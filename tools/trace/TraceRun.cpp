#include "TraceRun.h"

#include "TraceProgress.h"
#include "TraceRows.h"
#include "TraceStats.h"
#include "TraceTarget.h"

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
    return o.Current.value_or(o.Preset ? o.Preset->Current : DefaultCurrent);
}

} // namespace

void PrintError(const QString &Message)
{
    // Whatever a message quotes reaches the terminal as one line of text.
    const QString line = EscapedLine(Message);
    std::fprintf(stderr, "quillet-trace: %s\n", line.toUtf8().constData());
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
    const float current = StartCurrent(o);
    TSweepEngine engine = Prepare(o, current);
    const long sweeps = long(o.Sweeps.value_or(DefaultSweeps));
    TTraceProgress progress(sweeps, "sweeps");

    if (o.Stats)
        out.Text("sweep,spikes,rate_hz,first_spike_ms,isi_mean_ms,isi_cv\n");
    else if (o.Csv)
        WriteCsvHeader(out);
    if (Plot)
        Plot->Model = engine.Model;

    std::vector<double> spikes;
    for (long sweep = 1; sweep <= sweeps && !out.Failed(); ++sweep) {
        spikes.clear();
        const bool keep = Plot && sweep == sweeps;
        if (keep)
            Plot->LastSweep.clear();
        for (;;) {
            // The last sweep of a plot runs as the window's tick, segments and all.
            TStepResult r;
            if (keep) {
                const TTickResult t = engine.Tick(o.WindowLo, o.WindowHi, current);
                if (!t.SweepEnd && !t.Diverged)
                    Plot->LastSweep.push_back(t);
                r = t; // its step
            } else {
                r = engine.Step(o.WindowLo, o.WindowHi, current);
            }
            if (r.Divergence) {
                if (o.Spikes)
                    WriteSpikeLine(out, sweep, spikes); // the good part of this sweep
                if (!out.Flush())
                    return WriteFailed(out);
                return ReportDivergence(*r.Divergence, sweep);
            }
            if (r.SweepEnd)
                break;
            if (r.Spiked)
                spikes.push_back(r.DataCnt);
            if (o.Csv) {
                WriteCsvRow(out, sweep, r, engine.Model);
                if (out.Failed())
                    break; // the rest could not be written either
            }
        }
        if (o.Spikes) {
            WriteSpikeLine(out, sweep, spikes);
        } else if (o.Stats) {
            const TFiringStats s = FiringStats(spikes, o.WindowLo, o.WindowHi);
            out.Number(sweep).Char(',').Number(long(s.Spikes)).Char(',');
            Field(out, s.RateHz).Char(',');
            Field(out, s.FirstSpike).Char(',');
            Field(out, s.IsiMean).Char(',');
            Field(out, s.IsiCv).Char('\n');
        }
        progress.Done(sweep);
    }
    return out.Flush() ? ExitDone : WriteFailed(out);
}

int RunFi(const TTraceOptions &o, TTraceOutput &out, TPlotData *Plot)
{
    const TFiRange &fi = *o.Fi;
    const long sweeps = long(o.Sweeps.value_or(DefaultSweeps));
    TTraceProgress progress(long(fi.Points) * sweeps, "sweeps");
    out.Text("current_pA,spikes,rate_hz,first_spike_ms\n");
    std::vector<double> spikes;
    for (int i = 0; i < fi.Points && !out.Failed(); ++i) {
        const float current = float(fi.Current(i));
        TSweepEngine engine = Prepare(o, current);
        if (Plot && i == 0)
            Plot->Model = engine.Model;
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
            progress.Done(long(i) * sweeps + sweep);
        }
        // The steady state: the last sweep's firing.
        const TFiringStats s = FiringStats(spikes, o.WindowLo, o.WindowHi);
        out.Number(double(current)).Char(',').Number(long(s.Spikes)).Char(',');
        Field(out, s.RateHz).Char(',');
        Field(out, s.FirstSpike).Char('\n');
        if (Plot)
            Plot->Curve.emplace_back(double(current), s.RateHz.value_or(0));
    }
    return out.Flush() ? ExitDone : WriteFailed(out);
}
