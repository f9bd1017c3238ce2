// The f-I view. The curve and the excitability are the runs quillet-trace
// makes (the study's RunFi and RunRheobase, on the run the window's
// controls describe), so the view, the files it saves and the command it
// copies agree to the digit.
// They run on a worker thread, the currents side by side on the study
// library's pool; Cancel stops the pool's runs and the bisections at once.

#include "uFiCurve.h"

#include "uQuillet.h"

#include "FigureCommand.h"
#include "FigureFile.h"
#include "FigureOfRun.h"
#include "FigureSizes.h"
#include "FigureView.h"
#include "FileTarget.h"
#include "Parameters.h"
#include "RunCommand.h"
#include "StopCheck.h"
#include "TraceProgram.h"
#include "WholeFile.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A current as quillet-trace reads it: at most three decimals, no zeros
// after the last.
QString CurrentText(double PA)
{
    QString t = QString::number(PA, 'f', 3);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

// The current that text denotes (to the thousandth of a pA, no -0).
double CurrentOf(double PA)
{
    return CurrentText(PA).toDouble();
}

} // namespace

TfrmFiCurve::TfrmFiCurve(TfrmQuillet *Window) : QDialog(Window), FWindow(Window)
{
    setObjectName(QStringLiteral("frmFiCurve"));
    setWindowTitle(tr("f–I curve and rheobase"));
    setModal(false);

    auto spin = [this](const char *Name) {
        auto *s = new QDoubleSpinBox(this);
        s->setObjectName(QLatin1String(Name));
        s->setDecimals(3);
        s->setRange(-MaxCurrent, MaxCurrent);
        s->setSuffix(QStringLiteral(" pA"));
        return s;
    };
    sbFrom = spin("sbFiFrom");
    sbTo = spin("sbFiTo");
    sbStep = spin("sbFiStep");
    sbStep->setRange(0.001, 2 * MaxCurrent);
    btnCompute = new QPushButton(tr("Co&mpute"), this);
    btnCompute->setObjectName(QStringLiteral("btnFiCompute"));
    btnCompute->setDefault(true);
    btnCancel = new QPushButton(tr("Ca&ncel"), this);
    btnCancel->setObjectName(QStringLiteral("btnFiCancel"));
    btnCancel->setEnabled(false);
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbFiProgress"));
    pbProgress->setValue(0);

    auto *range = new QHBoxLayout;
    for (const auto &[text, box] :
         {std::pair{tr("&From:"), sbFrom}, std::pair{tr("&To:"), sbTo}, std::pair{tr("&Step:"), sbStep}}) {
        auto *label = new QLabel(text, this);
        label->setBuddy(box);
        range->addWidget(label);
        range->addWidget(box);
    }
    range->addWidget(btnCompute);
    range->addWidget(btnCancel);
    range->addWidget(pbProgress, 1);

    FView = new TFigureView(this);
    FView->setObjectName(QStringLiteral("FiFigure"));
    FView->setMinimumSize(560, 340);
    FView->setAccessibleName(tr("f–I curve"));

    // The excitability: quillet-trace's --rheobase columns, named as it
    // names them, each explained in its tool tip.
    auto *facts = new QGridLayout;
    int row = 0;
    for (const TExcitabilityColumn &c : ExcitabilityColumns()) {
        auto *name = new QLabel(QLatin1String(c.Name), this);
        auto *value = new QLabel(this);
        value->setObjectName(QStringLiteral("lblFi_%1").arg(QLatin1String(c.Name)));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        value->setFocusPolicy(Qt::StrongFocus); // Tab reaches it, to be read or copied
        value->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("saddle-node off invariant circle")));
        const QString help = QString::fromUtf8(c.Help);
        name->setToolTip(help);
        value->setToolTip(help);
        value->setAccessibleName(QLatin1String(c.Name));
        value->setAccessibleDescription(help);
        facts->addWidget(name, row, 0);
        facts->addWidget(value, row, 1);
        FValues.push_back(value);
        ++row;
    }
    facts->setRowStretch(row, 1);

    auto *middle = new QHBoxLayout;
    middle->addWidget(FView, 1);
    middle->addLayout(facts);

    lblState = new QLabel(tr("Set the currents and press Compute."), this);
    lblState->setObjectName(QStringLiteral("lblFiState"));
    lblState->setWordWrap(true);

    btnSavePicture = new QPushButton(tr("Save &picture…"), this);
    btnSavePicture->setObjectName(QStringLiteral("btnFiSavePicture"));
    btnSaveData = new QPushButton(tr("Save &data…"), this);
    btnSaveData->setObjectName(QStringLiteral("btnFiSaveData"));
    btnCopyCommand = new QPushButton(tr("C&opy command"), this);
    btnCopyCommand->setObjectName(QStringLiteral("btnFiCopyCommand"));
    auto *close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("btnFiClose"));
    auto *keep = new QHBoxLayout;
    for (QPushButton *b : {btnSavePicture, btnSaveData, btnCopyCommand}) {
        b->setEnabled(false); // nothing computed yet
        b->setAutoDefault(false);
        keep->addWidget(b);
    }
    keep->addStretch(1);
    close->setAutoDefault(false);
    keep->addWidget(close);

    auto *all = new QVBoxLayout(this);
    all->addLayout(range);
    all->addLayout(middle, 1);
    all->addWidget(lblState);
    all->addLayout(keep);

    // The currents the window's slider reaches, some forty of them.
    const auto [from, to] = FWindow->CurrentSpan();
    sbFrom->setValue(std::max(0.0, from));
    sbTo->setValue(to);
    sbStep->setValue(std::max(1.0, std::round((sbTo->value() - sbFrom->value()) / 40)));

    connect(btnCompute, &QPushButton::clicked, this, &TfrmFiCurve::btnComputeClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmFiCurve::btnCancelClick);
    connect(btnSavePicture, &QPushButton::clicked, this, &TfrmFiCurve::mnuSavePictureClick);
    connect(btnSaveData, &QPushButton::clicked, this, &TfrmFiCurve::mnuSaveDataClick);
    connect(btnCopyCommand, &QPushButton::clicked, this, &TfrmFiCurve::mnuCopyCommandClick);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    sbFrom->setFocus();
}

TfrmFiCurve::~TfrmFiCurve()
{
    StopWorker();
}

void TfrmFiCurve::closeEvent(QCloseEvent *e)
{
    btnCancelClick(); // a curve no one looks at is not finished
    QDialog::closeEvent(e);
}

QString TfrmFiCurve::RangeText() const
{
    return QStringLiteral("%1:%2:%3")
        .arg(CurrentText(sbFrom->value()), CurrentText(sbTo->value()), CurrentText(sbStep->value()));
}

std::optional<TRunRequest> TfrmFiCurve::FiRun(QString &Error) const
{
    TRunRequest r = FWindow->RequestOnScreen();
    r.Current.reset(); // the curve runs its own currents
    // Refused as quillet-trace refuses its command line, in that order.
    r.Fi = FiRangeOf(CurrentOf(sbFrom->value()), CurrentOf(sbTo->value()), CurrentOf(sbStep->value()));
    if (!r.Fi) {
        Error =
            QStringLiteral("--fi expects %1, not '%2'.").arg(QString::fromStdString(FiRangeExpected()), RangeText());
        return std::nullopt;
    }
    if (!r.Stimuli.empty()) {
        Error = QString::fromLatin1(StimulusAlone);
        return std::nullopt;
    }
    return r;
}

TFigureRequest TfrmFiCurve::FiFigure(TFigureFormat Format, std::optional<QSize> Size)
{
    TFigureRequest f;
    f.View = TFigureKind::Fi;
    f.Format = Format;
    f.Size = Size;
    return f;
}

void TfrmFiCurve::setPresent(double CurrentPA)
{
    FPresent = CurrentPA;
    if (FRun)
        ShowFigure();
}

void TfrmFiCurve::btnComputeClick()
{
    if (Running())
        return;
    StopWorker(); // the last one's thread, done
    QString error;
    const std::optional<TRunRequest> fi = FiRun(error);
    if (!fi) {
        lblState->setText(tr("Not computed: %1").arg(error));
        return;
    }
    FCancel = false;
    FDone = false;
    const int id = ++FRunId;
    pbProgress->setRange(0, fi->Fi->Points);
    pbProgress->setValue(0);
    btnCompute->setEnabled(false);
    btnCancel->setEnabled(true);
    lblState->setText(tr("Computing the f–I curve, %1 currents…").arg(fi->Fi->Points));
    FWorker = std::thread([this, id, fiRun = *fi] {
        std::string fiText, rheobaseText, why; // the view says a failure in its own words
        TPlotData plot;
        int code = ExitDone;
        try {
            TRunWatch watch;
            watch.Cancel = &FCancel;
            watch.Progress = [this, id](long Done, long Total) {
                QMetaObject::invokeMethod(
                    this,
                    [this, id, Done, Total] {
                        if (id != FRunId || !Running())
                            return;
                        pbProgress->setValue(int(Done));
                        if (Done == Total) {
                            pbProgress->setRange(0, 0); // the bisections: no count to show
                            lblState->setText(tr("Finding the rheobase, the bifurcation and the class…"));
                        }
                    },
                    Qt::QueuedConnection);
            };
            {
                TTextOutput out(fiText);
                code = RunFi(fiRun, out, &plot, why, &watch);
            }
            if (code == ExitDone) {
                const TStopFlagScope giveUp(FCancel);
                TTextOutput out(rheobaseText);
                code = RunRheobase(fiRun, out, why); // the same run's
            }
        } catch (const TStopped &) {
            code = ExitStopped;
        } catch (const std::exception &) {
            code = ExitBadInput;
        }
        FDone = true;
        QMetaObject::invokeMethod(
            this,
            [this, id, code, fiRun, fi = QByteArray::fromStdString(fiText),
             rh = QByteArray::fromStdString(rheobaseText), plot] {
                if (id == FRunId)
                    Finish(code, fiRun, fi, rh, plot);
            },
            Qt::QueuedConnection);
    });
}

void TfrmFiCurve::btnCancelClick()
{
    if (!Running())
        return;
    StopWorker();
    lblState->setText(tr("Cancelled; the curve shown is the last one computed."));
}

void TfrmFiCurve::StopWorker()
{
    FCancel = true;
    if (FWorker.joinable())
        FWorker.join();
    if (btnCompute) {
        btnCompute->setEnabled(true);
        btnCancel->setEnabled(false);
        pbProgress->setRange(0, 1);
        pbProgress->setValue(0);
    }
}

void TfrmFiCurve::Finish(int Code, const TRunRequest &Run, const QByteArray &Fi, const QByteArray &Rheobase,
                         const TPlotData &Plot)
{
    const bool cancelled = FCancel;
    StopWorker();
    if (cancelled || Code == ExitStopped)
        return; // said by Cancel
    if (Code != ExitDone) {
        lblState->setText(tr("Not computed: the model diverged at one of the currents (the copied command's "
                             "quillet-trace says where)."));
        return;
    }
    FRun = Run;
    FPlot = Plot;
    FFiCsv = Fi;
    FRheobaseCsv = Rheobase;
    pbProgress->setRange(0, 1);
    pbProgress->setValue(1);
    lblState->setText(tr("Currents computed: %1, as quillet-trace computes them.").arg(Run.Fi->Points));
    for (QPushButton *b : {btnSavePicture, btnSaveData, btnCopyCommand})
        b->setEnabled(true);
    ShowExcitability();
    ShowFigure();
}

// The --rheobase row, each value as quillet-trace writes it ("none" where
// it has none).
void TfrmFiCurve::ShowExcitability()
{
    const QList<QByteArray> lines = FRheobaseCsv.trimmed().split('\n');
    const QList<QByteArray> values = lines.value(1).split(',');
    for (std::size_t i = 0; i < FValues.size(); ++i) {
        const QString v = QString::fromUtf8(values.value(int(i)));
        FValues[i]->setText(v.isEmpty() ? tr("none") : v);
    }
}

void TfrmFiCurve::ShowFigure()
{
    TFigure figure = FigureFor(*FRun, FiFigure(TFigureFormat::Png, std::nullopt), FPlot);
    if (auto *fi = std::get_if<TFiView>(&figure.View))
        fi->Present = FPresent;
    FView->setFigure(figure);
}

void TfrmFiCurve::mnuSavePictureClick()
{
    if (!FRun)
        return;
    const TRunRequest run = *FRun;
    const TPlotData plot = FPlot;
    const std::optional<TfrmQuillet::TPictureFile> picture =
        FWindow->AskPictureFile(FWindow->FileStem() + QStringLiteral("-fi.png"));
    if (!picture)
        return;
    const TFigureRequest figure = FiFigure(FigureFormatOf(picture->File).value_or(TFigureFormat::Png), picture->Size);
    QString error;
    if (!WritePlot(run, figure, plot, picture->Target, error))
        FWindow->ReportFileError(tr("The picture was not saved: %1").arg(error));
}

void TfrmFiCurve::mnuSaveDataClick()
{
    if (!FRun)
        return;
    const QByteArray csv = FFiCsv;
    const QString file =
        FWindow->AskFileName(tr("Save data"), FWindow->FileStem() + QStringLiteral("-fi.csv"),
                             {tr("CSV rows (*.csv)"), tr("All files (*)")}, tr("The data were not saved:"));
    if (file.isEmpty())
        return;
    QString error;
    const std::optional<TPictureTarget> target = CheckPictureTarget(QFile::encodeName(file), error);
    if (!target || !WriteWhole(*target, csv, error, QT_TRANSLATE_NOOP("TWholeFile", "data")))
        FWindow->ReportFileError(tr("The data were not saved: %1").arg(error));
}

// quillet-trace with --fi and --plot: it prints the curve's rows and draws
// its picture.
void TfrmFiCurve::mnuCopyCommandClick()
{
    if (!FRun)
        return;
    std::vector<std::string> words{TraceProgram().toStdString()};
    for (std::string &word : PlotArguments(*FRun, (FWindow->FileStem() + QStringLiteral("-fi.png")).toStdString(),
                                           FiFigure(TFigureFormat::Png, FWindow->PictureSize(TFigureFormat::Png))))
        words.push_back(std::move(word));
    QGuiApplication::clipboard()->setText(QString::fromStdString(ShellCommand(words)));
}
