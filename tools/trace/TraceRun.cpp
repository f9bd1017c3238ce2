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

int ReportDivergence(const TDivergence &d, long Sweep, bool Euler, const QString &Where = QString())
{
    PrintError(QStringLiteral("the model diverged%4 in sweep %1 at t = %2 ms: %3 left the range "
                              "of %5 precision. Everything before it is written; choose "
                              "other constants (a larger C, or b nearer 0), a smaller --dt or "
                              "--method euler to stay finite.")
                   .arg(Sweep)
                   .arg(d.DataCnt)
                   .arg(QLatin1String(Variable(d)))
                   .arg(Where)
                   .arg(Euler ? QStringLiteral("double") : QStringLiteral("single")));
    return ExitDiverged;
}

double StartCurrent(const TTraceOptions &o)
{
    return o.Current.value_or(o.Preset ? o.Preset->Current : DefaultCurrent);
}

// One run of RunSweeps: its setup, the current it is named by, and for
// the preset's burst mode the hyperpolarising step before that current.
struct TRunPlan
{
    TCellSetup Setup;
    double Current = 0;
    bool Burst = false;
};

// The runs of a command line: its one current, each of --currents, and
// after those, with --currents book, the preset's burst mode.
std::vector<TRunPlan> Plans(const TTraceOptions &o)
{
    std::vector<TRunPlan> plans;
    if (o.Currents.empty())
        plans.push_back({Prepare(o, StartCurrent(o)), StartCurrent(o), false});
    for (double current : o.Currents)
        plans.push_back({Prepare(o, current), current, false});
    if (o.BookBurst && o.Preset) {
        const TPreset &p = *o.Preset;
        for (double after : p.BurstAfter) {
            TRunPlan plan{Prepare(o, p.BurstCurrent), after, true};
            plan.Setup.WindowLo = 0;
            plan.Setup.WindowHi = p.BurstMs;
            plan.Setup.Outside = after;
            plan.Setup.T = p.BurstT;
            plans.push_back(plan);
        }
    }
    return plans;
}

// Where the statistics of a run count: while its current flows, which for
// the burst mode is after the step, to the sweep's end.
TCellSetup Counted(const TRunPlan &Plan)
{
    TCellSetup s = Plan.Setup;
    if (Plan.Burst) {
        s.WindowLo = Plan.Setup.WindowHi;
        s.WindowHi = Plan.Setup.T + 1;
    }
    return s;
}

// "50 pA", or for the burst mode "50 pA after -1200 pA for 120 ms".
QString CurrentName(const TRunPlan &Plan)
{
    const QString current = QString::number(Plan.Current, 'g', 15) + QStringLiteral(" pA");
    if (!Plan.Burst)
        return current;
    return QStringLiteral("%1 after %2 pA for %3 ms")
        .arg(current, QString::number(Plan.Setup.Inside, 'g', 15))
        .arg(Plan.Setup.WindowHi);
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

TCellSetup Prepare(const TTraceOptions &o, double Current)
{
    std::array<double, ConstantCount> k;
    for (std::size_t i = 0; i < ConstantRules.size(); ++i) {
        k[i] = double(ConstantRules[i].Value(ConstantRules[i].DefaultPos));
        if (o.Preset)
            k[i] = o.Preset->Constants[i];
        if (o.Constants[i])
            k[i] = *o.Constants[i];
    }
    TCellSetup s;
    s.Constants = {k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], 35};
    s.T = int(k[8]);
    if (o.Preset) {
        s.Constants.vpeak = o.Preset->vpeak;
        s.Rule = o.Preset->Rule;
    }
    if (o.vpeak)
        s.Constants.vpeak = *o.vpeak;
    s.Method = o.Euler ? TMethod::Euler : TMethod::Window;
    s.StepsPerMs = o.StepsPerMs;
    s.WindowLo = o.WindowLo;
    s.WindowHi = o.WindowHi;
    s.Inside = Current;
    s.Outside = o.Outside.value_or(1);
    // The book starts a cell at its rest; the program at its default rest.
    s.V0 = o.V0.value_or(o.Preset ? s.Constants.vr : -60.0);
    s.U0 = o.U0.value_or(0 * s.V0); // a negative zero below 0 mV, as the program's
    return s;
}

int RunSweeps(const TTraceOptions &o, TTraceOutput &out, TPlotData *Plot)
{
    // With --currents, each current runs as a run of its own, from the start.
    const std::vector<TRunPlan> plans = Plans(o);
    const bool each = !o.Currents.empty(); // a block or column names the current
    const long sweeps = long(o.Sweeps.value_or(DefaultSweeps));
    TTraceProgress progress(sweeps * long(plans.size()), "sweeps");

    if (o.Stats)
        out.Text(each ? "current_pA," : "")
            .Text("sweep,spikes,rate_hz,latency_ms,first_isi_ms,last_isi_ms,rate_initial_hz,rate_steady_hz,"
                  "isi_mean_ms,isi_cv,adaptation\n");
    else if (o.Csv)
        WriteCsvHeader(out);

    std::vector<long> spikes;
    for (std::size_t n = 0; n < plans.size() && !out.Failed(); ++n) {
        const TRunPlan &plan = plans[n];
        TCellSweep run(plan.Setup);
        const TCellSweep counted(Counted(plan));
        const bool euler = run.Setup().Method == TMethod::Euler;
        TPlotRun *kept = nullptr;
        if (Plot) {
            kept = &Plot->Runs.emplace_back();
            kept->Setup = plan.Setup;
            kept->Current = plan.Current;
            kept->Burst = plan.Burst;
        }
        if (o.Spikes && each)
            out.Text("current ").Text(CurrentName(plan).toStdString()).Text(":\n");
        for (long sweep = 1; sweep <= sweeps && !out.Failed(); ++sweep) {
            spikes.clear();
            const bool keep = kept && sweep == sweeps;
            for (;;) {
                const TCellStep r = run.Step();
                if (r.Divergence) {
                    if (o.Spikes)
                        WriteSpikeLine(out, sweep, spikes, run); // the good part of this sweep
                    if (!out.Flush())
                        return WriteFailed(out);
                    return ReportDivergence(*r.Divergence, sweep, euler,
                                            each ? QStringLiteral(" at %1").arg(CurrentName(plan)) : QString());
                }
                if (r.SweepEnd)
                    break;
                if (keep)
                    kept->LastSweep.push_back(r);
                if (r.Spiked)
                    spikes.push_back(r.N);
                if (o.Csv) {
                    WriteCsvRow(out, sweep, r, run);
                    if (out.Failed())
                        break; // the rest could not be written either
                }
            }
            if (o.Spikes) {
                WriteSpikeLine(out, sweep, spikes, run);
            } else if (o.Stats) {
                const TFiringStats s = FiringStats(spikes, counted);
                if (each)
                    out.Number(plan.Current).Char(',');
                out.Number(sweep).Char(',').Number(long(s.Spikes)).Char(',');
                for (const std::optional<double> *f : {&s.RateHz, &s.LatencyMs, &s.FirstIsi, &s.LastIsi, &s.RateInitialHz,
                                                       &s.RateSteadyHz, &s.IsiMean, &s.IsiCv})
                    Field(out, *f).Char(',');
                Field(out, s.Adaptation).Char('\n');
            }
            progress.Done(long(n) * sweeps + sweep);
        }
    }
    return out.Flush() ? ExitDone : WriteFailed(out);
}

int RunFi(const TTraceOptions &o, TTraceOutput &out, TPlotData *Plot)
{
    const TFiRange &fi = *o.Fi;
    const long sweeps = long(o.Sweeps.value_or(DefaultSweeps));
    TTraceProgress progress(long(fi.Points) * sweeps, "sweeps");
    out.Text("current_pA,spikes,rate_hz,rate_initial_hz,rate_steady_hz,latency_ms,repetitive\n");
    std::vector<long> spikes;
    for (int i = 0; i < fi.Points && !out.Failed(); ++i) {
        const double current = fi.Current(i);
        TCellSweep run(Prepare(o, current));
        TPlotRun *kept = nullptr;
        if (Plot) {
            kept = &Plot->Runs.emplace_back();
            kept->Setup = run.Setup();
            kept->Current = current;
        }
        for (long sweep = 1; sweep <= sweeps; ++sweep) {
            spikes.clear();
            for (;;) {
                const TCellStep r = run.Step();
                if (r.Divergence) {
                    if (!out.Flush())
                        return WriteFailed(out);
                    return ReportDivergence(*r.Divergence, sweep, run.Setup().Method == TMethod::Euler,
                                            QStringLiteral(" at %1 pA").arg(QString::fromStdString(fi.CurrentText(i))));
                }
                if (r.SweepEnd)
                    break;
                if (r.Spiked)
                    spikes.push_back(r.N);
            }
            progress.Done(long(i) * sweeps + sweep);
        }
        // The steady state: the last sweep's firing.
        const TFiringStats s = FiringStats(spikes, run);
        out.Text(fi.CurrentText(i)).Char(',').Number(long(s.Spikes)).Char(',');
        for (const std::optional<double> *f : {&s.RateHz, &s.RateInitialHz, &s.RateSteadyHz, &s.LatencyMs})
            Field(out, *f).Char(',');
        out.Text(s.Repetitive ? "1\n" : "0\n");
        if (kept) {
            kept->RateInitialHz = s.RateInitialHz;
            kept->RateSteadyHz = s.RateSteadyHz;
            kept->Fires = s.Spikes > 0;
        }
    }
    return out.Flush() ? ExitDone : WriteFailed(out);
}
