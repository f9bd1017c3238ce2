// The main window's File menu: the last sweep that ran to its end kept as
// a picture (the figure quillet-trace draws of it, at the Picture size
// chosen: uQuilletPictureSize.cpp), as its rows
// (quillet-trace's CSV), or as the quillet-trace command line that runs it
// again. Files are made and written beside the running sweep, whole or not
// at all; a failure is said in one message box.

#include "uQuillet.h"
#include "ui_uQuillet.h"

#include "FigureCommand.h"
#include "FigureFile.h"
#include "FigureRequest.h"
#include "FileNames.h"
#include "Presets.h"
#include "RunCommand.h"
#include "RunRows.h"
#include "Runs.h"
#include "ScreenPlacement.h"
#include "TraceProgram.h"
#include "WholeFile.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThreadPool>

namespace {

// What a figure takes of a sweep: one run, named by its current (after
// the step, in the burst mode).
TPlotData PlotDataOf(const TLabRecord &Sweep)
{
    return PlotDataOf(Sweep.Setup, Sweep.Rows, Sweep.Spikes);
}

// quillet-trace's CSV of the sweep, as the tool writes its one sweep.
QByteArray CsvOf(const TLabRecord &Sweep)
{
    std::string text;
    TTextOutput out(text);
    WriteCsvHeader(out);
    for (const TCellStep &row : Sweep.Rows)
        WriteCsvRow(out, 1, row, Sweep.Setup);
    out.Flush();
    return QByteArray::fromStdString(text);
}

// Runs Job on a worker thread; its error, if any, is reported to Window.
template <typename TJob> void WriteBeside(TfrmQuillet *Window, TJob Job, void (TfrmQuillet::*Report)(const QString &))
{
    QPointer<TfrmQuillet> window(Window);
    QThreadPool::globalInstance()->start([window, Job, Report] {
        const QString error = Job();
        // Back on the window's thread, if the program still runs.
        if (QCoreApplication *app = QCoreApplication::instance(); app && !error.isEmpty())
            QMetaObject::invokeMethod(
                app,
                [window, error, Report] {
                    if (window)
                        (window.data()->*Report)(error);
                },
                Qt::QueuedConnection);
    });
}

} // namespace

QString TraceProgram()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quillet-trace"));
    if (!QFileInfo(beside).isExecutable())
        return QStringLiteral("quillet-trace");
    const QString found = QStandardPaths::findExecutable(QStringLiteral("quillet-trace"));
    if (!found.isEmpty() && QFileInfo(found).canonicalFilePath() == QFileInfo(beside).canonicalFilePath())
        return QStringLiteral("quillet-trace");
    return QFileInfo(beside).absoluteFilePath();
}

const TLabRecord *TfrmQuillet::LastSweep() const
{
    const std::optional<TLabRecord> &last = FCell ? FLab.LastSweep() : FPlainLast;
    return last ? &*last : nullptr;
}

void TfrmQuillet::UpdateFileMenu()
{
    const bool kept = LastSweep() != nullptr;
    for (QAction *a : {ui->mnuSavePicture, ui->mnuSaveData, ui->mnuCopyCommand})
        a->setEnabled(kept);
}

// The figure of the view on screen: the phase plane, or the time panels of
// the traces shown (v and I by default), at the Picture size chosen. The
// run is the sweep's (RequestOf: a cell keeps its name unless a constant
// changed).
TFigureRequest TfrmQuillet::FigureOnScreen(TFigureFormat Format) const
{
    TFigureRequest f;
    f.Format = Format;
    f.Size = PictureSize(Format);
    if (FShowPhase) {
        f.View = TFigureKind::Phase;
    } else {
        TPanels panels;
        if (ui->Chart->LayerVisible(1))
            panels.Add(TPanel::V);
        if (FShowRecovery)
            panels.Add(TPanel::U);
        if (ui->Chart->LayerVisible(2))
            panels.Add(TPanel::I);
        if (panels != TPanels().Add(TPanel::V).Add(TPanel::I))
            f.Panels = panels;
    }
    return f;
}

// The name a saved file is offered: the cell's.
QString TfrmQuillet::FileStem() const
{
    QString stem = QStringLiteral("quillet");
    if (FCell)
        stem += QLatin1Char('-') + QLatin1String(FCell->Name) + (FBurstMode ? QStringLiteral("-burst") : QString());
    return stem;
}

// A file to write, asked for in the file dialog; the filter chosen gives
// the extension of a name without one. Empty when the dialog was cancelled,
// or when the typed name holds a double quote: the dialog reads quotes as
// a list of names ("a" "b") and would hand back another file than the one
// typed, so such a name is refused, NotSaved saying so.
QString TfrmQuillet::AskFileName(const QString &Title, const QString &Name, const QStringList &Filters,
                                 const QString &NotSaved)
{
    if (FSaveFolder.isEmpty())
        FSaveFolder = QDir::currentPath();
    QFileDialog dialog(this, Title, QDir(FSaveFolder).filePath(Name));
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(Filters);
    auto suffixOf = [](const QString &Filter) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(Filter);
        return m.hasMatch() ? m.captured(1) : QString();
    };
    dialog.setDefaultSuffix(suffixOf(Filters.front()));
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&](const QString &Filter) { dialog.setDefaultSuffix(suffixOf(Filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    if (const auto *typed = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        typed && typed->text().contains(QLatin1Char('"'))) {
        ReportFileError(tr("%1 the name %2 holds a double quote (\"), which the file dialog reads as a list of "
                           "names; choose a name without one.")
                            .arg(NotSaved, QuotedName(QFile::encodeName(typed->text()))));
        return QString();
    }
    const QString file = dialog.selectedFiles().front();
    FSaveFolder = QFileInfo(file).absolutePath();
    return file;
}

std::optional<TfrmQuillet::TPictureFile> TfrmQuillet::AskPictureFile(const QString &Name)
{
    const QString file = AskFileName(tr("Save picture"), Name,
                                     {tr("PNG picture (*.png)"), tr("SVG drawing (*.svg)"), tr("PDF document (*.pdf)")},
                                     tr("The picture was not saved:"));
    if (file.isEmpty())
        return std::nullopt;
    const std::optional<TFigureFormat> format = FigureFormatOf(file);
    if (!format) {
        ReportFileError(tr("The picture was not saved: Quillet draws PNG, SVG and PDF pictures, so the file's "
                           "name must end in .png, .svg or .pdf."));
        return std::nullopt;
    }
    QString error;
    const std::optional<TPictureTarget> target = CheckPictureTarget(QFile::encodeName(file), error);
    if (!target) {
        ReportFileError(tr("The picture was not saved: %1").arg(error));
        return std::nullopt;
    }
    return TPictureFile{file, *target, PictureSize(*format)};
}

void TfrmQuillet::mnuSavePictureClick()
{
    const TLabRecord *sweep = LastSweep();
    if (!sweep)
        return;
    const TLabRecord kept = *sweep;                             // the next sweep may end while the dialog is open
    TFigureRequest figure = FigureOnScreen(TFigureFormat::Png); // the view on screen now
    const std::optional<TPictureFile> picture = AskPictureFile(FileStem() + QStringLiteral(".png"));
    if (!picture)
        return;
    figure.Format = FigureFormatOf(picture->File).value_or(TFigureFormat::Png);
    figure.Size = picture->Size;
    WriteBeside(
        this,
        [run = RequestOf(kept.Setup, FCell), figure, data = PlotDataOf(kept), to = picture->Target] {
            QString why;
            return WritePlot(run, figure, data, to, why) ? QString() : tr("The picture was not saved: %1").arg(why);
        },
        &TfrmQuillet::ReportFileError);
}

void TfrmQuillet::mnuSaveDataClick()
{
    const TLabRecord *sweep = LastSweep();
    if (!sweep)
        return;
    const TLabRecord kept = *sweep;
    const QString file = AskFileName(tr("Save data"), FileStem() + QStringLiteral(".csv"),
                                     {tr("CSV rows (*.csv)"), tr("All files (*)")}, tr("The data were not saved:"));
    if (file.isEmpty())
        return;
    QString error;
    const std::optional<TPictureTarget> target = CheckPictureTarget(QFile::encodeName(file), error);
    if (!target) {
        ReportFileError(tr("The data were not saved: %1").arg(error));
        return;
    }
    WriteBeside(
        this,
        [kept, to = *target] {
            QString why;
            return WriteWhole(to, CsvOf(kept), why, QT_TRANSLATE_NOOP("TWholeFile", "data"))
                ? QString()
                : tr("The data were not saved: %1").arg(why);
        },
        &TfrmQuillet::ReportFileError);
}

// The command for a shell: quillet-trace with the sweep's run and the
// picture of the view on screen. A sweep whose settings changed while it
// ran is run with those it ended with, as a comment line before it says.
void TfrmQuillet::mnuCopyCommandClick()
{
    const TLabRecord *sweep = LastSweep();
    if (!sweep)
        return;
    std::vector<std::string> words{TraceProgram().toStdString()};
    for (std::string &word :
         PlotArguments(RequestOf(sweep->Setup, FCell), (FileStem() + QStringLiteral(".png")).toStdString(),
                       FigureOnScreen(TFigureFormat::Png)))
        words.push_back(std::move(word));
    QString text = QString::fromStdString(ShellCommand(words));
    if (sweep->Changed)
        text = QLatin1String("# ")
            + tr("The settings changed while that sweep ran; this runs it with those it ended with.")
            + QLatin1Char('\n') + text;
    QGuiApplication::clipboard()->setText(text);
}

void TfrmQuillet::ReportFileError(const QString &Text)
{
    if (!FFileBox) {
        // One box, reused; the sweep goes on behind it.
        FFileBox = new QMessageBox(QMessageBox::Warning, windowTitle(), QString(), QMessageBox::Ok, this);
        FFileBox->setObjectName(QStringLiteral("FileMessage"));
        FFileBox->setTextFormat(Qt::PlainText); // a file's name may look like markup
        FFileBox->setWindowModality(Qt::NonModal);
        connect(FFileBox, &QDialog::finished, this, [this] {
            if (isVisible())
                activateWindow();
        });
    }
    FFileBox->setWindowTitle(windowTitle());
    FFileBox->setText(Text);
    FFileBox->show();
    PlaceOnScreen(FFileBox, {.Wanted = FFileBox->pos()});
    FFileBox->raise();
    FFileBox->activateWindow();
}
