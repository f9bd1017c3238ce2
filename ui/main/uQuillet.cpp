#include "uQuillet.h"
#include "ui_uQuillet.h"

#include "ChartDrawing.h"
#include "ChartForm.h"
#include "ChartViews.h"
#include "ConstantsTable.h"
#include "HintPolicy.h"
#include "KeyboardAccess.h"
#include "LabelFit.h"
#include "WindowStyle.h"
#include "ScreenPlacement.h"
#include "uAbout.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>

#include <cmath>

TfrmQuillet *frmQuillet = nullptr;

namespace {

const QColor MoneyGreen(192, 220, 192), SkyBlue(166, 202, 240);
constexpr int ClientHeight = 386;
const QPoint DesignedPlace(980, 395);

// Round half to even of a value evaluated in extended precision.
int Round(long double Value)
{
    return int(std::nearbyint(Value));
}

void Paint(QWidget *w, const QColor &Colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

TfrmQuillet::TfrmQuillet(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::TfrmQuillet>())
{
    frmQuillet = this; // handlers run during creation reach the window through it
    ui->setupUi(this);
    LoadForm();
    FormCreate();
}

TfrmQuillet::~TfrmQuillet()
{
    if (frmQuillet == this)
        frmQuillet = nullptr;
}

// The rest of the form definition: what the .ui file cannot hold (pixel font
// heights, colours, the chart's scales, the range slider's stored properties
// applied in its loading state), then the event bindings.
void TfrmQuillet::LoadForm()
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    setFont(arial);
    QFont sliderFont(QStringLiteral("MS Sans Serif"));
    sliderFont.setPixelSize(13);
    ui->slidCurrentIn->setFont(sliderFont);

    for (QWidget *w : {static_cast<QWidget *>(ui->pnlMain), static_cast<QWidget *>(ui->pnlControl),
                       static_cast<QWidget *>(ui->gbStatus), static_cast<QWidget *>(ui->gbConstants)})
        Paint(w, MoneyGreen);
    Paint(ui->gbMouse, SkyBlue);

    ui->rollStatus->setChildPanel(ui->pnlStatusRollout);
    ui->rollStatus->setButtonColor(palette().color(QPalette::Midlight));
    ui->rollStatus->setFrameTop(SkyBlue);
    ui->pnlStatusRollout->setContentsMargins(0, 0, 0, 0);

    LoadChartForm(*ui->Chart);

    TmkRangeSlider *rng = ui->rngInput;
    rng->setComponentState(csLoading | csReading);
    rng->setMin(1);
    rng->setMax(1000);
    rng->setMinPosition(50);
    rng->setMaxPosition(950);
    rng->setFrequency(10);
    rng->setTickStyle(rsTopLeft);
    rng->setComponentState({});

    // Hint switches: the group boxes and the chart have their own, switched
    // on; everything else follows its parent up to the window, which is off.
    THintPolicy::setShowHint(this, false);
    for (QWidget *w : {static_cast<QWidget *>(ui->gbStatus), static_cast<QWidget *>(ui->gbMouse),
                       static_cast<QWidget *>(ui->gbConstants), static_cast<QWidget *>(ui->Chart)})
        THintPolicy::setShowHint(w, true);

    ui->mnuFile->menuAction()->setVisible(false);
    ui->mnuOptions->menuAction()->setVisible(false);
    // The constants' scrollbars and labels, in the order of the constants'
    // table. The bars take the focus by Tab and by click, so their keys
    // (arrows, Page Up/Down, Home/End) reach them.
    QScrollBar *const bars[] = {ui->sbC, ui->sbVr, ui->sbVt, ui->sbK, ui->sbA, ui->sbB, ui->sb_c, ui->sbD, ui->sbT};
    QLabel *const labels[] = {ui->lblC, ui->lblVr, ui->lblVt, ui->lblK, ui->lbla, ui->lblb, ui->lbl_c, ui->lbld, ui->lblT};
    for (std::size_t i = 0; i < FConstants.size(); ++i) {
        FConstants[i] = {&ConstantRules[i], bars[i], labels[i], labels[i]->x()};
        bars[i]->setFocusPolicy(Qt::StrongFocus);
        bars[i]->installEventFilter(this);
    }
    InstallKeyboardAccess(this);
    ApplyWindowStyle(this, {ui->gbStatus, ui->gbMouse, ui->gbConstants, ui->sbC, ui->sbVr, ui->sbVt, ui->sbK, ui->sbA,
                            ui->sbB, ui->sb_c, ui->sbD, ui->sbT});
    ui->centralwidget->setMouseTracking(true);
    setMouseTracking(true);

    tmrCycle.setTimerType(Qt::PreciseTimer);
    tmrCycle.setInterval(10);

    connect(&tmrCycle, &QTimer::timeout, this, &TfrmQuillet::tmrCycleTimer);
    connect(ui->btnStart, &QPushButton::clicked, this, &TfrmQuillet::btnStartClick);
    connect(ui->btnStop, &QPushButton::clicked, this, &TfrmQuillet::btnStopClick);
    connect(ui->btnResume, &QPushButton::clicked, this, &TfrmQuillet::btnResumeClick);
    connect(ui->rollStatus, &TRollOut::OnCollapse, this, &TfrmQuillet::rollStatusCollapse);
    connect(ui->rollStatus, &TRollOut::OnExpand, this, &TfrmQuillet::rollStatusExpand);
    connect(ui->mnuHints, &QAction::triggered, this, &TfrmQuillet::mnuHintsClick);
    connect(ui->mnuAbout, &QAction::triggered, this, &TfrmQuillet::mnuAboutClick);
    connect(ui->nlMembrain, &TNumLabel::OnClick, this, &TfrmQuillet::nlMembrainClick);
    connect(ui->nlCurrentIn, &TNumLabel::OnClick, this, &TfrmQuillet::nlCurrentInClick);
    connect(ui->nlRecovery, &TNumLabel::OnClick, this, &TfrmQuillet::nlRecoveryClick);
    connect(ui->nlPhase, &TNumLabel::OnClick, this, &TfrmQuillet::nlPhaseClick);
    connect(rng, &TmkRangeSlider::OnMinPosChange, this, &TfrmQuillet::rngInputMinPosChange);
    connect(rng, &TmkRangeSlider::OnMaxPosChange, this, &TfrmQuillet::rngInputMaxPosChange);
    connect(ui->Chart, &TLayerChart::OnMouseMoveInChart, this, &TfrmQuillet::ChartMouseMoveInChart);
    connect(ui->sbC, &QScrollBar::valueChanged, this, &TfrmQuillet::sbCChange);
    connect(ui->sbVr, &QScrollBar::valueChanged, this, &TfrmQuillet::sbVrChange);
    connect(ui->sbVt, &QScrollBar::valueChanged, this, &TfrmQuillet::sbVtChange);
    connect(ui->sbK, &QScrollBar::valueChanged, this, &TfrmQuillet::sbKChange);
    connect(ui->sbA, &QScrollBar::valueChanged, this, &TfrmQuillet::sbAChange);
    connect(ui->sbB, &QScrollBar::valueChanged, this, &TfrmQuillet::sbBChange);
    connect(ui->sb_c, &QScrollBar::valueChanged, this, &TfrmQuillet::sb_cChange);
    connect(ui->sbD, &QScrollBar::valueChanged, this, &TfrmQuillet::sbDChange);
    connect(ui->sbT, &QScrollBar::valueChanged, this, &TfrmQuillet::sbTChange);
    connect(ui->btnReset, &QPushButton::clicked, this, &TfrmQuillet::btnResetClick);
}

void TfrmQuillet::FormCreate()
{
    const TNeuronModel &m = FSweep.Model;
    FSweep.StartUp(ui->slidCurrentIn->Value()); // 1, 2, 4: defaults, at rest, the slider's current
    ShowConstants();                            // 1: the scrollbars and labels follow
    setWindowTitle(windowTitle() + QStringLiteral(" (") + QString::number(sizeof(void *) * 8)
                   + QStringLiteral(" Bit)"));                                 // 3
    ui->slidCurrentIn->setValueTo(100);                                        // 6
    ui->rngInput->setMax(Round(m.T));                                          // 8
    ui->rngInput->setMaxPosition(Round(m.T));
    ui->rngInput->setMinPosition(0);
    StartUpChart(*ui->Chart, double(m.T), ui->rngInput->MinPosition(),         // 5, 7, 9, 11
                 ui->rngInput->MaxPosition());
    ui->rollStatus->setCollapsed(true);                                        // 10
    setShowRecovery(false);                                                    // 12
    setShowPhase(false);                                                       // 13
    ui->mnuHints->setChecked(false);                                           // 14
    setShowRecovery(false);                                                    // 15
    ApplyContentSize();
    // As designed where the window fits the screen with its panel open.
    const int opening = ui->rollStatus->AWidth() - ui->rollStatus->width();
    PlaceOnScreen(this, DesignedPlace, QSize(opening, 0));
}

// Default constants, and the scrollbars moved to match (each bar that moves
// runs its handler, which writes its label).
void TfrmQuillet::ResetConstants()
{
    FSweep.Model.ResetConstants();
    ShowConstants();
}

// Each scrollbar moved to its constant's value in the model.
void TfrmQuillet::ShowConstants()
{
    using X = long double;
    const TNeuronModel &m = FSweep.Model;
    for (const TConstantControls &c : FConstants) // k: 69.9999988... rounds to 70
        c.Bar->setValue(Round(X(m.*c.Rule->Field) * c.Rule->Scale * c.Rule->Sign));
}

// --- the sweep driver ---------------------------------------------------------

void TfrmQuillet::tmrCycleTimer()
{
    // The next tick comes a full interval after this one starts: a precise
    // timer would keep its schedule and, after a late tick, fire the next
    // one early to catch up. Missed ticks are not made up.
    if (tmrCycle.isActive())
        tmrCycle.start();
    const TTickResult r = FSweep.Tick(ui->rngInput->MinPosition(), ui->rngInput->MaxPosition(),
                                      ui->slidCurrentIn->Value());
    DrawTick(*ui->Chart, r);
    if (r.ReadOuts)
        ShowStatus(*r.ReadOuts);

    if (r.Diverged) {
        // The step left the range of single precision: keep the last good
        // state on screen and stop as Stop does.
        btnStopClick();
        if (r.Divergence)
            ReportDivergence(*r.Divergence);
    }
}

void TfrmQuillet::ShowStatus(const TReadOuts &Values)
{
    ui->nlMembrain->setValue(Values.MembrainValue);
    ui->nlCurrentIn->setValue(Values.CurrentInValue);
    ui->nlRecovery->setValue(Values.RecoveryValue);
}

void TfrmQuillet::ReportDivergence(const TDivergence &d)
{
    const QString what = d.V && d.U ? tr("the membrane potential and the recovery variable")
                         : d.V      ? tr("the membrane potential")
                                    : tr("the recovery variable");
    if (!FDivergenceBox) {
        // One box, reused; it does not block the window behind it.
        FDivergenceBox = new QMessageBox(QMessageBox::Warning, windowTitle(), QString(), QMessageBox::Ok, this);
        FDivergenceBox->setObjectName(QStringLiteral("DivergenceMessage"));
        FDivergenceBox->setWindowModality(Qt::NonModal);
    }
    FDivergenceBox->setText(tr("The neuron model ran away at %1 ms of the sweep: %2 grew beyond "
                               "the range of numbers the simulation can hold, so it has been "
                               "stopped with the last good values on screen.\n\n"
                               "Change the constants (for example a larger C, or b closer to 0) "
                               "or press Reset, then press ReStart.")
                                .arg(d.DataCnt)
                                .arg(what));
    FDivergenceBox->show();
    PlaceOnScreen(FDivergenceBox, FDivergenceBox->pos());
    FDivergenceBox->raise();
}

void TfrmQuillet::btnStartClick()
{
    TLayerChart &chart = *ui->Chart;
    chart.ClearGraf();
    chart.SetRange(1, 0, chart.Scale1Y().RangeLow(), double(FSweep.Model.T), chart.Scale1Y().RangeHigh());
    if (FSweep.Diverged()) {
        // The last finite state of a runaway is no state to go on from: the
        // new sweep begins at rest, as at start-up, with the constants now set.
        FSweep.Model.LastV = FSweep.Model.vr;
        FSweep.Model.LastU = 0;
    }
    FSweep.Start();
    ui->btnStart->setEnabled(false);
    ui->btnStop->setEnabled(true);
    ui->btnResume->setEnabled(true);
    ui->btnResume->setText(QStringLiteral("Pause"));
    tmrCycle.start();
}

void TfrmQuillet::btnStopClick()
{
    tmrCycle.stop();
    ui->btnStart->setText(QStringLiteral("ReStart"));
    ui->btnStart->setEnabled(true);
    ui->btnStop->setEnabled(false);
    ui->btnResume->setEnabled(true);
    ui->btnResume->setText(QStringLiteral("Paused"));
}

void TfrmQuillet::btnResumeClick()
{
    ui->btnStop->setEnabled(true);
    if (tmrCycle.isActive()) {
        tmrCycle.stop();
        ui->btnResume->setText(QStringLiteral("Resume"));
    } else {
        tmrCycle.start();
        ui->btnResume->setText(QStringLiteral("Pause"));
    }
}

bool TfrmQuillet::eventFilter(QObject *Watched, QEvent *e)
{
    // Qt's scrollbars invert their keys so that Up and Page Up go towards
    // the minimum, which also turns Left and Right around on a horizontal
    // bar. The constants' bars step left towards Min and right towards Max.
    if (e->type() == QEvent::KeyPress) {
        auto *bar = qobject_cast<QScrollBar *>(Watched);
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (bar && (key == Qt::Key_Left || key == Qt::Key_Right)) {
            bar->triggerAction(key == Qt::Key_Left ? QAbstractSlider::SliderSingleStepSub
                                                   : QAbstractSlider::SliderSingleStepAdd);
            return true;
        }
    }
    return QMainWindow::eventFilter(Watched, e);
}

void TfrmQuillet::closeEvent(QCloseEvent *e)
{
    tmrCycle.stop();
    ui->btnStart->setEnabled(true);
    ui->btnStop->setEnabled(false);
    QMainWindow::closeEvent(e);
}

void TfrmQuillet::mouseMoveEvent(QMouseEvent *e)
{
    // Over the window's own surface the pointer is the plain arrow.
    unsetCursor();
    QMainWindow::mouseMoveEvent(e);
}

// --- chrome -------------------------------------------------------------------

void TfrmQuillet::rollStatusCollapse(QObject *)
{
    frmQuillet->resize(frmQuillet->width() - ui->pnlStatusRollout->width(), frmQuillet->height());
    frmQuillet->ApplyContentSize();
}

void TfrmQuillet::rollStatusExpand(QObject *)
{
    frmQuillet->resize(frmQuillet->width() + ui->pnlStatusRollout->width(), frmQuillet->height());
    frmQuillet->ApplyContentSize();
    // It grows to the right, or to the left where the screen ends.
    const QRect frame = frmQuillet->frameGeometry();
    frmQuillet->move(PlaceFor(frmQuillet, frame.topLeft()).x(), frame.top());
}

// The window is exactly as large as its content: the main panel beside the
// roll-out at its current width; neither code nor the user resizes it.
void TfrmQuillet::ApplyContentSize()
{
    const QSize client(ui->pnlMain->width() + ui->rollStatus->width(), ClientHeight);
    ui->rollStatus->move(ui->pnlMain->width(), 0);
    ui->centralwidget->setFixedSize(client);
    setFixedSize(client.width(), client.height() + menuBar()->sizeHint().height());
}

void TfrmQuillet::mnuHintsClick()
{
    if (ui->mnuHints->isChecked()) {
        THintPolicy::setShowHint(this, true);
        THintPolicy::Instance()->setApplicationShowHint(true);
    } else {
        THintPolicy::setShowHint(this, false);
    }
}

void TfrmQuillet::mnuAboutClick()
{
    if (frmAbout)
        frmAbout->ShowVersion();
}

// --- views --------------------------------------------------------------------

void TfrmQuillet::setShowRecovery(bool Value)
{
    FShowRecovery = Value;
    ShowTrace(*ui->Chart, RecoveryTrace, Value);
    ui->nlRecovery->setRightText(Value ? QStringLiteral("pA") : QStringLiteral("OFF"));
}

// Entering the phase view hides the recovery trace; leaving it shows the
// time view with the recovery trace, whatever was switched off before.
void TfrmQuillet::setShowPhase(bool Value)
{
    FShowPhase = Value;
    ui->nlPhase->setRightText(Value ? QStringLiteral("pA") : QStringLiteral("OFF"));
    setShowRecovery(!Value);
    ApplyView(*ui->Chart, Value ? TChartView::Phase : TChartView::TimeWithRecovery);
}

void TfrmQuillet::nlMembrainClick(QObject *)
{
    TLayerChart &c = *ui->Chart;
    ShowTrace(c, MembraneTrace, !c.LayerVisible(MembraneTrace.Layer));
    ui->nlMembrain->setRightText(c.LayerVisible(MembraneTrace.Layer) ? QStringLiteral("mV") : QStringLiteral("OFF"));
}

void TfrmQuillet::nlCurrentInClick(QObject *)
{
    TLayerChart &c = *ui->Chart;
    ShowTrace(c, CurrentTrace, !c.LayerVisible(CurrentTrace.Layer));
    ui->nlCurrentIn->setRightText(c.LayerVisible(CurrentTrace.Layer) ? QStringLiteral("pA") : QStringLiteral("OFF"));
}

void TfrmQuillet::nlRecoveryClick(QObject *)
{
    setShowRecovery(!ShowRecovery());
}

void TfrmQuillet::nlPhaseClick(QObject *)
{
    setShowPhase(!ShowPhase());
}

void TfrmQuillet::rngInputMinPosChange(TmkRangeSlider *, int)
{
    ui->Chart->CrossHair1().setPosX(ui->rngInput->MinPosition());
}

void TfrmQuillet::rngInputMaxPosChange(TmkRangeSlider *, int)
{
    ui->Chart->CrossHair2().setPosX(ui->rngInput->MaxPosition());
}

void TfrmQuillet::ChartMouseMoveInChart(TLayerChart *, bool, Qt::KeyboardModifiers, double, double rMousePosY)
{
    using X = long double;
    ui->nlMouseMembrain->setValue(rMousePosY);
    // The voltage axis mapped onto the current axis: its bottom reads 0, its top 100.
    const X lo = std::fabs(X(ui->Chart->Scale1Y().RangeLow()));
    const X hi = std::fabs(X(ui->Chart->Scale1Y().RangeHigh()));
    const X A = lo + X(rMousePosY);
    const X B = hi + lo;
    ui->nlMouseCurrent->setValue(double(A * (100 / B)));
}

// --- the constants panel ------------------------------------------------------

// Each handler writes its constant, computed from the scrollbar's position
// in extended precision and stored as a single, and rewrites its label: an
// integer as itself, hundredths in their general form with the locale's
// decimal separator (so k reads 0.7, never the single's longer expansion).
void TfrmQuillet::ApplyConstant(const char *Name)
{
    const TConstantControls &c = Constant(Name);
    const TConstantRule &r = *c.Rule;
    const int p = c.Bar->value();
    const long double value = r.Value(p);
    FSweep.Model.*r.Field = float(value);
    const QString text = r.Scale == 1 ? QString::number(r.Sign * p) : QLocale().toString(double(value), 'g', 15);
    c.Label->setText(QLatin1String(r.LabelPrefix) + text);
    // 16 high as designed; the width follows the text, which must not run
    // under the Reset button.
    PlaceBeside(c.Label, c.LabelLeft, ui->btnReset, c.Bar->geometry().right() + 3);
}

const TfrmQuillet::TConstantControls &TfrmQuillet::Constant(const char *Name) const
{
    for (const TConstantControls &c : FConstants)
        if (qstrcmp(c.Rule->Name, Name) == 0)
            return c;
    qFatal("no constant %s", Name);
}

void TfrmQuillet::sbCChange() { ApplyConstant("C"); }
void TfrmQuillet::sbVrChange() { ApplyConstant("vr"); }
void TfrmQuillet::sbVtChange() { ApplyConstant("vt"); }
void TfrmQuillet::sbKChange() { ApplyConstant("k"); }
void TfrmQuillet::sbAChange() { ApplyConstant("a"); }
void TfrmQuillet::sbBChange() { ApplyConstant("b"); }
void TfrmQuillet::sb_cChange() { ApplyConstant("c"); }
void TfrmQuillet::sbDChange() { ApplyConstant("d"); }

void TfrmQuillet::sbTChange()
{
    ApplyConstant("T");
    ui->Chart->Scale1X().setRangeHigh(double(FSweep.Model.T)); // layers 2 and 3 follow
}

void TfrmQuillet::btnResetClick()
{
    ResetConstants();
}
