// quillet-trace: runs Quillet's sweeps headless and prints what the window
// would draw, as CSV or as spike lists.

#include "ConstantsTable.h"
#include "SweepEngine.h"
#include "TraceOptions.h"
#include "TraceOutput.h"
#include "TraceRows.h"

#include <QStringList>

#include <cstdio>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace {

// Exit codes, as --help lists them.
enum : int { ExitDone = 0, ExitBadInput = 2, ExitDiverged = 3, ExitWriteFailed = 4 };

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

// The program's start-up, the Constants panel, the sliders, then Start.
TSweepEngine Prepare(const TTraceOptions &o)
{
    TSweepEngine engine;
    const float current = o.Current.value_or(90);
    engine.StartUp(current);
    for (std::size_t i = 0; i < ConstantRules.size(); ++i)
        if (o.Constants[i])
            engine.Model.*ConstantRules[i].Field = *o.Constants[i];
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
    // No QCoreApplication: it would take Qt's own options (-platform, -style,
    // ...) out of the command line and switch the C library to the user's
    // locale. Every argument is ours to check.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    QString error;
    const std::optional<TTraceOptions> options = ParseTraceOptions(args, error);
    if (!options) {
        PrintError(error);
        return ExitBadInput;
    }

    TTraceOutput out(STDOUT_FILENO);
    if (options->Help) {
        out.Text(TraceUsage().toStdString());
        return out.Flush() ? ExitDone : WriteFailed(out);
    }

    TSweepEngine engine = Prepare(*options);
    const float current = options->Current.value_or(90);
    const long sweeps = long(options->Sweeps.value_or(1));

    if (!options->Spikes)
        WriteCsvHeader(out);

    std::vector<double> spikes;
    for (long sweep = 1; sweep <= sweeps && !out.Failed(); ++sweep) {
        spikes.clear();
        for (;;) {
            const TStepResult r = engine.Step(options->WindowLo, options->WindowHi, current);
            if (r.Divergence) {
                if (options->Spikes)
                    WriteSpikeLine(out, sweep, spikes); // the good part of this sweep
                if (!out.Flush())
                    return WriteFailed(out);
                PrintError(QStringLiteral(
                               "the model diverged in sweep %1 at t = %2 ms: %3 left the range "
                               "of single precision. Everything before it is written; choose "
                               "other constants (a larger C, or b nearer 0) to stay finite.")
                               .arg(sweep)
                               .arg(r.DataCnt)
                               .arg(QLatin1String(Variable(*r.Divergence))));
                return ExitDiverged;
            }
            if (r.SweepEnd)
                break;
            if (options->Spikes) {
                if (r.Spiked)
                    spikes.push_back(r.DataCnt);
            } else {
                WriteCsvRow(out, sweep, r, engine.Model);
                if (out.Failed())
                    break; // the rest could not be written either
            }
        }
        if (options->Spikes)
            WriteSpikeLine(out, sweep, spikes);
    }
    return out.Flush() ? ExitDone : WriteFailed(out);
}
