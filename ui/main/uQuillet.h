#pragma once

#include "ConstantsTable.h"
#include "FigureWriter.h"
#include "FileTarget.h"
#include "LabSweep.h"
#include "RunRequest.h"
#include "SweepEngine.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace Ui {
class TfrmQuillet;
}
class QAction;
class QActionGroup;
class QKeyEvent;
class QLabel;
class QMenu;
class QMessageBox;
class QScrollBar;
class TLayerChart;
class TfrmFiCurve;
class TfrmPresentation;
class TmkRangeSlider;
struct TFigureRequest;
struct TPreset;

// The main window: one neuron on a chart of four layers, driven by a 10 ms
// timer, with the current slider, the current window (range slider), the
// run buttons, the status roll-out and the constants panel.
// Its member functions stand in one file per job: uQuillet.cpp loads the
// form, binds the signals and runs the window's chrome; uQuilletSweep.cpp
// drives the sweep and the run buttons and reports a runaway;
// uQuilletViews.cpp switches the chart's views and writes the read-outs;
// uQuilletConstants.cpp runs the Constants panel; uQuilletCells.cpp the
// Cell menu, a cell's sweeps and its firing (and opens the f-I view,
// uFiCurve.cpp); uQuilletFile.cpp the File
// menu, which keeps the last sweep as a picture, its rows or a command;
// uQuilletPictureSize.cpp the size its picture is drawn at.
class TfrmQuillet final : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(bool ShowRecovery READ ShowRecovery WRITE setShowRecovery)
    Q_PROPERTY(bool ShowPhase READ ShowPhase WRITE setShowPhase)

public:
    explicit TfrmQuillet(QWidget *parent = nullptr);
    ~TfrmQuillet() override;
    Q_DISABLE_COPY_MOVE(TfrmQuillet)

    // Places the window where it opens: the CascadeIndex-th of the
    // program's windows on the display (0: the first) a step further down
    // and across than the one before.
    void PlaceWindow(int CascadeIndex);

    // The model and the sweep position, for reading.
    const TSweepEngine &Sweep() const { return FSweep; }
    const QTimer &Timer() const { return tmrCycle; }
    // The pace: model ms per 10 ms of the clock (0: as fast as the machine
    // goes), and the Pace menu's item that sets it (0 the slowest).
    double Pace() const;
    void setPace(int Index);
    // With a cell, a stimulus in place of the sliders' pulse, as
    // quillet-trace's --stimulus takes it (empty: the pulse), and the seed
    // of its noise; the reason it does not read, or empty.
    QString setStimulus(const QString &Text, std::uint64_t Seed);
    QString StimulusText() const { return FStimulusText; }
    // With a cell, row I of the Constants panel set to a typed value within
    // the model's range (the parameter table's); the reason it is refused,
    // or empty. Enter on a constant's bar asks for one.
    QString setTypedConstant(std::size_t I, const QString &Text);
    // The cell that runs (null: the plain model), its constants exactly,
    // and its sweeps.
    const TPreset *Cell() const { return FCell; }
    bool BurstMode() const { return FBurstMode; }
    const TCellConstants &CellConstants() const { return FCellK; }
    const TLabSweep &Lab() const { return FLab; }
    // The last sweep that ran to its end, as the File menu keeps it: none
    // before the first.
    const TLabRecord *LastSweep() const;
    // The figure the File menu draws of it: the view on screen (the phase
    // plane, or the time panels of the traces shown), as a file of Format.
    TFigureRequest FigureOnScreen(TFigureFormat Format) const;
    // The run the window would start now (a cell's, or the plain model's),
    // and the current slider's span, pA.
    TRunRequest RequestOnScreen() const;
    std::pair<double, double> CurrentSpan() const;
    // The f-I view (Cell menu), once opened; null before.
    TfrmFiCurve *FiCurve() const { return FFiCurve; }
    // The presentation view (Pace menu, F11), once opened; null before.
    TfrmPresentation *Presentation() const { return FPresentation; }

protected:
    void closeEvent(QCloseEvent *e) override;               // the run control
    bool eventFilter(QObject *Watched, QEvent *e) override; // the constants' bars
    void mouseMoveEvent(QMouseEvent *e) override;           // the form

private slots:
    // The sweep driver and the run control.
    void tmrCycleTimer();
    void btnStartClick();
    void btnStopClick();
    void btnResumeClick();
    // Chrome.
    void rollStatusCollapse(QObject *Sender);
    void rollStatusExpand(QObject *Sender);
    void mnuHintsClick();
    void mnuAboutClick();
    // Views and the read-outs.
    void nlMembrainClick(QObject *Sender);
    void nlCurrentInClick(QObject *Sender);
    void nlRecoveryClick(QObject *Sender);
    void nlPhaseClick(QObject *Sender);
    void rngInputMinPosChange(TmkRangeSlider *Sender, int Value);
    void rngInputMaxPosChange(TmkRangeSlider *Sender, int Value);
    void ChartMouseMoveInChart(TLayerChart *Sender, bool InChart, Qt::KeyboardModifiers Shift, double rMousePosX,
                               double rMousePosY);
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
    // The Cell menu and the File menu.
    void mnuCellClick(QAction *Item);
    void mnuBurstModeClick();
    void mnuSavePictureClick();
    void mnuSaveDataClick();
    void mnuCopyCommandClick();
    void ShowPhasePlane();
    void mnuFiCurveClick();
    void mnuPresentationClick();

private:
    // The form.
    void LoadForm();
    void FormCreate();
    void ApplyContentSize();
    // Round half to even of a value evaluated in extended precision.
    static int Round(long double Value);

    // The sweep driver.
    void SweepTick();
    void ShowPhaseCaptions();
    void ShowPhaseLegend();
    double BurstCurrentAfter() const; // the burst mode's current after its step
    void LoadStimulusMenu();
    QString StimulusExample(const QString &Kind) const;
    void AskStimulus(const QString &Kind);
    void ShowStimulusChoice();
    bool RangeKeyPress(const QKeyEvent &e);
    void LoadPaceMenu();
    // The File menu's Picture size, and the size Save picture draws at in
    // Format's units (none: the format's own).
    void LoadPictureSizeMenu();
    void ShowTypedPictureSize();
    bool AskPictureSize();
    std::optional<QSize> PictureSize(TFigureFormat Format) const;
    void ReportDivergence(const TDivergence &d);
    void KeepPlainRow(const TTickResult &r);
    TCellSetup PlainSetup() const;

    // A cell: the Cell menu's items, loading a cell as the program starts,
    // its constants shown exactly, its sweep's setup and its tick.
    void LoadCellMenu();
    void LoadCell(const TPreset *Cell, bool BurstMode);
    void ShowCellConstants();
    void ShowCellConstant(std::size_t I, double Value);
    void TypeConstant(std::size_t I);
    TCellSetup CellSetup() const;
    void CellTick();
    void ShowFiring();
    void UpdateFileMenu();
    // A message about a file that could not be written: one box, reused.
    void ReportFileError(const QString &Text);
    QString FileStem() const;
    QString AskFileName(const QString &Title, const QString &Name, const QStringList &Filters, const QString &NotSaved);
    // A picture to save, asked for in the file dialog: its file, with its
    // format and target checked and its size chosen (the Picture size
    // menu's). None when cancelled or refused, which is then said.
    struct TPictureFile
    {
        QString File;
        TPictureTarget Target;
        std::optional<QSize> Size;
    };
    std::optional<TPictureFile> AskPictureFile(const QString &Name);

    // Views and the read-outs.
    bool ShowRecovery() const { return FShowRecovery; }
    void setShowRecovery(bool Value);
    bool ShowPhase() const { return FShowPhase; }
    void setShowPhase(bool Value);
    void ShowStatus(const TReadOuts &Values);

    // The constants panel: a row of the constants' table with its scrollbar
    // and label.
    struct TConstantControls
    {
        const TConstantRule *Rule = nullptr;
        QScrollBar *Bar = nullptr;
        QLabel *Label = nullptr;
        int LabelLeft = 0; // as designed
    };
    void LoadConstantsPanel();
    void ResetConstants();
    void ShowConstants();
    void ApplyConstant(const char *Name);
    const TConstantControls &Constant(const char *Name) const;

    std::unique_ptr<Ui::TfrmQuillet> ui;
    bool FShowRecovery = false;
    bool FShowPhase = false;
    TSweepEngine FSweep; // the model's fields and the sweep position DataCnt
    QMessageBox *FDivergenceBox = nullptr;
    QMessageBox *FFileBox = nullptr;
    QTimer tmrCycle;
    QActionGroup *FPaceItems = nullptr;
    std::pair<QString, QString> FPhaseCaptions; // the phase plane's axes as designed
    QMenu *mnuStimulus = nullptr;
    QActionGroup *FStimulusItems = nullptr;
    std::optional<TStimulus> FStimulus; // with a cell, in place of the pulse
    QString FStimulusText;
    std::uint64_t FStimulusSeed = DefaultSeed;
    int FPace = 0;
    QActionGroup *FPictureSizeItems = nullptr;
    QAction *FPictureSizeTyped = nullptr;
    int FPictureSize = 0;    // the menu's item: 0 the format's own
    QSize FTypedPictureSize; // invalid until one is typed
    std::array<TConstantControls, ConstantCount> FConstants;

    // The cell that runs: null for the plain model (its sweeps are FSweep's),
    // or a preset with its constants in double precision and its sweeps run
    // by the accurate method.
    const TPreset *FCell = nullptr;
    bool FBurstMode = false;
    TCellConstants FCellK;
    TLabSweep FLab;
    QString FTitle;      // the caption without the cell
    QString FSaveFolder; // where the last file was saved
    QActionGroup *FCellItems = nullptr;
    QAction *mnuBurstMode = nullptr;
    QLabel *lblFiring = nullptr;
    QLabel *lblPhaseLegend = nullptr; // a cell's phase plane's
    // The plain model's sweep kept as it runs, and the last one completed.
    TLabRecord FPlainSweep;
    TfrmFiCurve *FFiCurve = nullptr;
    TfrmPresentation *FPresentation = nullptr;
    // The f-I view saves and reports as the File menu does.
    friend class TfrmFiCurve;
    std::optional<TLabRecord> FPlainLast;
};

extern TfrmQuillet *frmQuillet;
