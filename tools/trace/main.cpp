// quillet-trace: runs Quillet's sweeps headless and prints what the window
// would draw, as CSV or as spike lists.

#include "SweepEngine.h"
#include "TraceOptions.h"

#include <QCoreApplication>

#include <cstdio>
#include <vector>

namespace {

void PrintError(const QString &Message)
{
    std::fprintf(stderr, "quillet-trace: %s\n", qPrintable(Message));
}

// The program's start-up, the Constants panel, the sliders, then Start.
TSweepEngine Prepare(const TTraceOptions &o)
{
    TSweepEngine engine;
    const float current = o.Current.value_or(90);
    engine.StartUp(current);
    TNeuronModel &m = engine.Model;
    m.C = o.C.value_or(m.C);
    m.vr = o.vr.value_or(m.vr);
    m.vt = o.vt.value_or(m.vt);
    m.k = o.k.value_or(m.k);
    m.a = o.a.value_or(m.a);
    m.b = o.b.value_or(m.b);
    m._c = o.c.value_or(m._c);
    m.d = o.d.value_or(m.d);
    m.T = o.T.value_or(m.T);
    engine.Start();
    return engine;
}

const char *Variable(const TDivergence &d)
{
    if (d.V && d.U)
        return "both the membrane potential v and the recovery variable u";
    return d.V ? "the membrane potential v" : "the recovery variable u";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QString error;
    const std::optional<TTraceOptions> options = ParseTraceOptions(app.arguments().mid(1), error);
    if (!options) {
        PrintError(error);
        return 2;
    }
    if (options->Help) {
        std::fputs(qPrintable(TraceUsage()), stdout);
        return 0;
    }

    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);

    TSweepEngine engine = Prepare(*options);
    const float current = options->Current.value_or(90);
    const long sweeps = long(options->Sweeps.value_or(1));

    if (!options->Spikes)
        std::fputs("sweep,t_ms,I_pA,v_mV,u_pA,spike\n", stdout);

    std::vector<double> spikes;
    for (long sweep = 1; sweep <= sweeps; ++sweep) {
        spikes.clear();
        for (;;) {
            const TTickResult r = engine.Tick(options->WindowLo, options->WindowHi, current);
            if (r.Divergence) {
                std::fflush(stdout);
                PrintError(QStringLiteral(
                               "the model diverged in sweep %1 at t = %2 ms: %3 left the range "
                               "of single precision. Every good row is written; choose other "
                               "constants (a larger C, or b nearer 0) to stay finite.")
                               .arg(sweep)
                               .arg(r.DataCnt)
                               .arg(QLatin1String(Variable(*r.Divergence))));
                return 3;
            }
            if (r.SweepEnd)
                break;
            if (options->Spikes) {
                if (r.Spiked)
                    spikes.push_back(r.DataCnt);
            } else {
                std::printf("%ld,%.9g,%.9g,%.9g,%.9g,%d\n", sweep, r.DataCnt, double(r.I),
                            double(engine.Model.LastV), double(engine.Model.LastU), r.Spiked ? 1 : 0);
            }
        }
        if (options->Spikes) {
            std::printf("sweep %ld:", sweep);
            for (double t : spikes)
                std::printf(" %.9g", t);
            std::putchar('\n');
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
