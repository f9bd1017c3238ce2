// quillet-trace: runs Quillet's sweeps headless and prints what the window
// would draw, as CSV, spike lists or firing statistics, or an f-I curve, and
// draws the last sweep (or the curve) as a figure for a slide or a paper.

#include "FigureFile.h"
#include "FileNames.h"
#include "Runs.h"
#include "TraceOptions.h"
#include "TraceProgress.h"
#include "TraceSignals.h"
#include "TraceStreams.h"
#include "WholeFile.h"

#include <QGuiApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One line on stderr, with the program's name.
void PrintError(const QString &Message)
{
    // Whatever a message quotes reaches the terminal as one line of text.
    const QString line = EscapedLine(Message);
    std::fprintf(stderr, "quillet-trace: %s\n", line.toUtf8().constData());
}

int WriteFailed(const TTextOutput &Out)
{
    PrintError(QString::fromStdString(WriteFailedText(Out)));
    return ExitWriteFailed;
}

// Qt's own diagnostics (about the offscreen platform and the like) stay out
// of the tool's stderr, which carries its one-line messages only.
void Quiet(QtMsgType, const QMessageLogContext &, const QString &)
{}

// One file of --out-dir, written whole or not at all.
struct TFolderFile
{
    TWholeFile File;
    std::unique_ptr<TTextOutput> Out;
};

// Makes Folder and the folders above it that are missing, as mkdir -p does.
bool MakeFolder(const QByteArray &Folder, QString &Error)
{
    for (qsizetype at = 1; at <= Folder.size(); ++at) {
        if (at < Folder.size() && Folder[at] != '/')
            continue;
        const QByteArray part = Folder.left(at);
        struct stat st;
        if (::stat(part.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            continue;
        if (::mkdir(part.constData(), 0777) == 0)
            continue;
        const int e = errno;
        if (e == EEXIST && ::stat(part.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            continue; // made meanwhile
        Error = QStringLiteral("cannot make the folder %1: %2.")
                    .arg(QuotedName(part),
                         e == EEXIST ? QStringLiteral("a file of that name is in the way") : SystemReason(e));
        return false;
    }
    return true;
}

// The files of --out-dir: the folder made where it is missing, each file
// checked (a symbolic link in the folder is refused, not followed) and its
// temporary file made, before anything runs.
bool OpenFolderFiles(const TTraceOptions &o, std::vector<std::unique_ptr<TFolderFile>> &Files, TSweepOutputs &Outs,
                     QString &Error)
{
    const QByteArray folder = EncodeArgument(o.OutDir);
    if (!MakeFolder(folder, Error))
        return false;
    struct TWanted
    {
        bool Wanted;
        const char *Name;
        TTextOutput *TSweepOutputs::*Output;
    };
    const TWanted wanted[] = {{o.Csv, "rows.csv", &TSweepOutputs::Rows},
                              {o.Spikes, "spikes.csv", &TSweepOutputs::Spikes},
                              {o.SpikeLines, "spikes.txt", &TSweepOutputs::SpikeLines},
                              {o.Stats, "stats.csv", &TSweepOutputs::Stats}};
    std::vector<std::pair<TPictureTarget, TTextOutput * TSweepOutputs::*>> targets;
    for (const TWanted &w : wanted) {
        if (!w.Wanted)
            continue;
        const std::optional<TPictureTarget> target = CheckPictureTarget(folder + '/' + w.Name, Error, TLinks::Refuse);
        if (!target)
            return false;
        targets.emplace_back(*target, w.Output);
    }
    for (const auto &[target, output] : targets) {
        auto file = std::make_unique<TFolderFile>();
        if (!file->File.Begin(target, Error, "output"))
            return false;
        file->Out = std::make_unique<TTextOutput>(file->File.Fd(), QuotedName(target.Path).toStdString());
        Outs.*output = file->Out.get();
        Files.push_back(std::move(file));
    }
    return true;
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

    TTextOutput out(STDOUT_FILENO);
    if (o.Help || o.Version || o.ListPresets) {
        const QString text = o.Help ? TraceUsage()
            : o.Version             ? QStringLiteral("quillet-trace " QUILLET_VERSION "\n")
                                    : PresetTable();
        out.Text(text.toStdString());
        return out.Flush() ? ExitDone : WriteFailed(out);
    }

    // Where the outputs go is checked, and their temporary files made,
    // before the run, which may be long: a target that cannot be written is
    // refused while nothing has run, and every file of a run is replaced
    // whole once all of them are complete, or none is.
    TWholeFile picture;
    if (!o.PlotFile.isEmpty()) {
        const std::optional<TPictureTarget> target = CheckPictureTarget(EncodeArgument(o.PlotFile), error);
        if (!target || !picture.Begin(*target, error)) {
            PrintError(QStringLiteral("--plot ") + error);
            return ExitBadInput;
        }
    }
    std::vector<std::unique_ptr<TFolderFile>> folderFiles;
    TSweepOutputs outs;
    if (!o.OutDir.isEmpty() && !OpenFolderFiles(o, folderFiles, outs, error)) {
        PrintError(QStringLiteral("--out-dir ") + error);
        return ExitBadInput;
    }

    // A picture needs Qt's fonts: drawn on the offscreen platform, so no
    // display is needed.
    std::unique_ptr<QGuiApplication> app;
    static int appArgc = 1;
    static char *appArgv[] = {argv[0], nullptr};
    if (!o.PlotFile.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        TSignalBlock block; // Qt's threads leave the signals to this one
        app = std::make_unique<QGuiApplication>(appArgc, appArgv);
    }

    TPlotData plot;
    int code;
    std::string why;
    // A run's message is said while its progress bar is still up, as the
    // run ends.
    auto said = [&](int Code) {
        if (Code != ExitDone)
            PrintError(QString::fromStdString(why));
        return Code;
    };
    if (o.Rheobase) {
        code = said(RunRheobase(o, out, why));
    } else if (o.Fi) {
        // The terminal's progress bar, counted in sweeps.
        const long sweeps = long(o.Sweeps.value_or(DefaultSweeps));
        TTraceProgress progress(long(o.Fi->Points) * sweeps, "sweeps");
        TRunWatch watch;
        watch.Progress = [&](long Done, long) { progress.Done(Done * sweeps); };
        code = said(RunFi(o, out, app ? &plot : nullptr, why, &watch));
    } else {
        // The outputs: stdout, or the files of --out-dir.
        if (o.OutDir.isEmpty()) {
            outs.Rows = o.Csv ? &out : nullptr;
            outs.Spikes = o.Spikes ? &out : nullptr;
            outs.SpikeLines = o.SpikeLines ? &out : nullptr;
            outs.Stats = o.Stats ? &out : nullptr;
        }
        TTraceProgress progress(SweepCount(o), "sweeps");
        TRunWatch watch;
        watch.Progress = [&](long Done, long) { progress.Done(Done); };
        code = said(RunSweeps(o, outs, app ? &plot : nullptr, why, &watch));
    }
    // A run that failed replaces nothing: its temporary files go.
    if (code != ExitDone)
        return code;
    // Every file complete on the disk first, then all put in place.
    for (const std::unique_ptr<TFolderFile> &f : folderFiles)
        if (!f->File.Finish(f->Out->Written(), error)) {
            PrintError(error);
            return ExitWriteFailed;
        }
    if (app) {
        const std::optional<QByteArray> bytes = PlotBytes(o, o.Figure, plot, EncodeArgument(o.PlotFile), error);
        if (!bytes || !picture.Write(*bytes, error) || !picture.Finish(bytes->size(), error)) {
            PrintError(error);
            return ExitWriteFailed;
        }
    }
    {
        TSignalBlock block; // the files are put in place together
        for (const std::unique_ptr<TFolderFile> &f : folderFiles)
            if (!f->File.Place(error)) {
                PrintError(error);
                return ExitWriteFailed;
            }
        if (app && !picture.Place(error)) {
            PrintError(error);
            return ExitWriteFailed;
        }
    }
    return ExitDone;
}
