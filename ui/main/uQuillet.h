#pragma once

#include "ConstantsTable.h"
#include "SweepEngine.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <memory>

namespace Ui { class TfrmQuillet; }
class QLabel;
class QMessageBox;
class QScrollBar;
class TLayerChart;
class TmkRangeSlider;

// The main window: one neuron on a chart of four layers, driven by a 10 ms
// timer, with the current slider, the current window (range slider), the
// run buttons, the status roll-out and the constants panel.
class TfrmQuillet final : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(bool ShowRecovery READ ShowRecovery WRITE setShowRecovery)
    Q_PROPERTY(bool ShowPhase READ ShowPhase WRITE setShowPhase)

public:
    explicit TfrmQuillet(QWidget *parent = nullptr);
    ~TfrmQuillet() override;
    Q_DISABLE_COPY_MOVE(TfrmQuillet)

    // The model and the sweep position, for reading.
    const TSweepEngine &Sweep() const { return FSweep; }
    const QTimer &Timer() const { return tmrCycle; }

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *Watched, QEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private slots:
    // Start-up and the sweep driver.
    void tmrCycleTimer();
    void btnStartClick();
    void btnStopClick();
    void btnResumeClick();
    // Chrome.
    void rollStatusCollapse(QObject *Sender);
    void rollStatusExpand(QObject *Sender);
    void mnuHintsClick();
    void mnuAboutClick();
    // Views and the chart's neighbours.
    void nlMembrainClick(QObject *Sender);
    void nlCurrentInClick(QObject *Sender);
    void nlRecoveryClick(QObject *Sender);
    void nlPhaseClick(QObject *Sender);
    void rngInputMinPosChange(TmkRangeSlider *Sender, int Value);
    void rngInputMaxPosChange(TmkRangeSlider *Sender, int Value);
    void ChartMouseMoveInChart(TLayerChart *Sender, bool InChart, Qt::KeyboardModifiers Shift,
                               double rMousePosX, double rMousePosY);
    // The constants panel.
    void sbCChange();
    void sbVrChange();
    void sbVtChange();
    void sbKChange();
    void sbAChange();
    void sbBChange();
    void sb_cChange();
    void sbDChange();
    void sbTChange();
    void btnResetClick();

private:
    void LoadForm();
    void FormCreate();
    void ResetConstants();
    void ShowConstants();
    void ShowStatus(const TReadOuts &Values);
    void ApplyContentSize();
    void ReportDivergence(const TDivergence &d);

    // A row of the constants' table with its scrollbar and label.
    struct TConstantControls
    {
        const TConstantRule *Rule = nullptr;
        QScrollBar *Bar = nullptr;
        QLabel *Label = nullptr;
        int LabelLeft = 0; // as designed
    };
    void ApplyConstant(const char *Name);
    const TConstantControls &Constant(const char *Name) const;

    bool ShowRecovery() const { return FShowRecovery; }
    void setShowRecovery(bool Value);
    bool ShowPhase() const { return FShowPhase; }
    void setShowPhase(bool Value);

    std::unique_ptr<Ui::TfrmQuillet> ui;
    bool FShowRecovery = false;
    bool FShowPhase = false;
    TSweepEngine FSweep; // the model's fields and the sweep position DataCnt
    QMessageBox *FDivergenceBox = nullptr;
    QTimer tmrCycle;
    std::array<TConstantControls, ConstantCount> FConstants;
};

extern TfrmQuillet *frmQuillet;
