// quillet-trace: runs Quillet's sweeps headless and prints what the window
// would draw, as CSV, spike lists or firing statistics, or an f-I curve, and
// draws the last sweep (or the curve) as a figure for a slide or a paper.

#include "TraceOptions.h"
#include "TraceOutput.h"
#include "TracePlot.h"
#include "TraceRun.h"

#include <QGuiApplication>

#include <memory>

#include <unistd.h>

namespace {

// Qt's own diagnostics (about the offscreen platform and the like) stay out
// of the tool's stderr, which carries its one-line messages only.
void Quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
}

} // namespace

int main(int argc, char *argv[])
{
    // The options are read before anything of Qt's application starts: it
    // would take Qt's own options (-platform, -style, ...) out of the command
    // line and switch the C library to the user's locale. Every argument is
    // ours to check.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    QString error;
    const std::optional<TTraceOptions> parsed = ParseTraceOptions(args, error);
    if (!parsed) {
        PrintError(error);
        return ExitBadInput;
    }
    const TTraceOptions &o = *parsed;

    TTraceOutput out(STDOUT_FILENO);
    if (o.Help || o.Version || o.ListPresets) {
        const QString text = o.Help      ? TraceUsage()
                             : o.Version ? QStringLiteral("quillet-trace " QUILLET_VERSION "\n")
                                         : PresetTable();
        out.Text(text.toStdString());
        return out.Flush() ? ExitDone : WriteFailed(out);
    }

    // A picture needs Qt's fonts: drawn on the offscreen platform, so no
    // display is needed.
    std::unique_ptr<QGuiApplication> app;
    static int appArgc = 1;
    static char *appArgv[] = {argv[0], nullptr};
    if (!o.PlotFile.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(Quiet);
        app = std::make_unique<QGuiApplication>(appArgc, appArgv);
    }

    TPlotData plot;
    const int code = o.Fi ? RunFi(o, out, app ? &plot : nullptr) : RunSweeps(o, out, app ? &plot : nullptr);
    if (code != ExitDone || !app)
        return code;
    if (!WritePlot(o, plot, error)) {
        PrintError(error);
        return ExitWriteFailed;
    }
    return ExitDone;
}
