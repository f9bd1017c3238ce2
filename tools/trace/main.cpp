// quillet-trace: runs Quillet's sweeps headless and prints what the window
// would draw, as CSV, spike lists or firing statistics, or an f-I curve, and
// draws the last sweep (or the curve) as a figure for a slide or a paper.

#include "TraceOptions.h"
#include "TraceOutput.h"
#include "TracePlot.h"
#include "TraceRun.h"
#include "TraceSignals.h"
#include "TraceTarget.h"

#include <QGuiApplication>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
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
    // A closed stdout or stderr would be taken by the next file opened (the
    // picture's, a font's), which would then receive the rows or messages.
    QString error;
    if (!StandardStreamsOpen(error)) {
        if (::fcntl(STDERR_FILENO, F_GETFD) != -1)
            PrintError(error);
        return ExitWriteFailed;
    }
    InstallTraceSignals();
    // Qt's own diagnostics (about the offscreen platform, an image plugin and
    // the like) stay out of the tool's stderr, which carries its one-line
    // messages only.
    qInstallMessageHandler(Quiet);

    // The options are read before anything of Qt's application starts: it
    // would take Qt's own options (-platform, -style, ...) out of the command
    // line and switch the C library to the user's locale. Every argument is
    // ours to check, byte for byte (a file name need not be UTF-8).
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << DecodeArgument(argv[i]);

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

    // Where the picture goes is checked before the run, which may be long.
    std::optional<TPictureTarget> target;
    if (!o.PlotFile.isEmpty()) {
        target = CheckPictureTarget(EncodeArgument(o.PlotFile), error);
        if (!target) {
            PrintError(QStringLiteral("--plot ") + error);
            return ExitBadInput;
        }
    }

    // A picture needs Qt's fonts: drawn on the offscreen platform, so no
    // display is needed.
    std::unique_ptr<QGuiApplication> app;
    static int appArgc = 1;
    static char *appArgv[] = {argv[0], nullptr};
    if (target) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        TSignalBlock block; // Qt's threads leave the signals to this one
        app = std::make_unique<QGuiApplication>(appArgc, appArgv);
    }

    TPlotData plot;
    int code;
    if (o.Rheobase) {
        code = RunRheobase(o, out);
    } else if (o.Fi) {
        code = RunFi(o, out, app ? &plot : nullptr);
    } else {
        // The outputs: stdout, or the files of --out-dir.
        std::vector<std::unique_ptr<TTraceOutput>> files;
        std::vector<int> fds;
        TSweepOutputs outs;
        auto into = [&](bool Wanted, const char *Name) -> TTraceOutput * {
            if (!Wanted)
                return nullptr;
            if (o.OutDir.isEmpty())
                return &out;
            const QByteArray path = EncodeArgument(o.OutDir) + '/' + Name;
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            if (fd < 0) {
                error = QStringLiteral("cannot write %1: %2.")
                            .arg(QuotedName(path), QString::fromLocal8Bit(std::strerror(errno)));
                return nullptr;
            }
            fds.push_back(fd);
            files.push_back(std::make_unique<TTraceOutput>(fd));
            return files.back().get();
        };
        outs.Rows = into(o.Csv, "rows.csv");
        outs.Spikes = into(o.Spikes, "spikes.csv");
        outs.SpikeLines = into(o.SpikeLines, "spikes.txt");
        outs.Stats = into(o.Stats, "stats.csv");
        if (!error.isEmpty()) {
            PrintError(error);
            return ExitWriteFailed;
        }
        code = RunSweeps(o, outs, app ? &plot : nullptr);
        for (int fd : fds)
            ::close(fd);
    }
    if (code != ExitDone || !app)
        return code;
    if (!WritePlot(o, plot, *target, error)) {
        PrintError(error);
        return ExitWriteFailed;
    }
    return ExitDone;
}
