// The main window's sweep driver and run control: the timer's tick, the
// Start, Stop and Pause/Resume buttons, and the report of a runaway model.

#include "uQuillet.h"
#include "ui_uQuillet.h"

#include "ChartDrawing.h"
#include "ScreenPlacement.h"

#include <QCloseEvent>
#include <QMessageBox>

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
        // Closed by its keys, it hands the keyboard back to the window.
        connect(FDivergenceBox, &QDialog::finished, this, [this] {
            if (isVisible())
                activateWindow();
        });
    }
    FDivergenceBox->setText(tr("The neuron model ran away at %1 ms of the sweep: %2 grew beyond "
                               "the range of numbers the simulation can hold, so it has been "
                               "stopped with the last good values on screen.\n\n"
                               "Change the constants (for example a larger C, or b closer to 0) "
                               "or press Reset, then press ReStart.")
                                .arg(d.DataCnt)
                                .arg(what));
    FDivergenceBox->show();
    PlaceOnScreen(FDivergenceBox, {.Wanted = FDivergenceBox->pos()});
    FDivergenceBox->raise();
    // It takes the keyboard, as a window manager would give it a new
    // window: Return or Escape closes it, with or without one.
    FDivergenceBox->activateWindow();
}

void TfrmQuillet::btnStartClick()
{
    TLayerChart &chart = *ui->Chart;
    chart.ClearGraf();
    chart.SetRange(1, 0, chart.Scale1Y().RangeLow(), double(FSweep.Model.T), chart.Scale1Y().RangeHigh());
    FSweep.Start(); // after a runaway, from rest
    if (FDivergenceBox)
        FDivergenceBox->hide(); // a new sweep: the runaway is over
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
    // A runaway leaves no sweep to go on with: a new one starts from rest
    // with the constants now set, as ReStart starts it.
    if (FSweep.Diverged()) {
        btnStartClick();
        return;
    }
    ui->btnStop->setEnabled(true);
    if (tmrCycle.isActive()) {
        tmrCycle.stop();
        ui->btnResume->setText(QStringLiteral("Resume"));
    } else {
        tmrCycle.start();
        ui->btnResume->setText(QStringLiteral("Pause"));
    }
}

void TfrmQuillet::closeEvent(QCloseEvent *e)
{
    tmrCycle.stop();
    ui->btnStart->setEnabled(true);
    ui->btnStop->setEnabled(false);
    QMainWindow::closeEvent(e);
}
