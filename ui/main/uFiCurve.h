#pragma once

#include "FigureRequest.h"
#include "Runs.h"

#include <QDialog>

#include <atomic>
#include <optional>
#include <thread>

class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class TFigureView;
class TfrmQuillet;

// The f-I view: the f-I curve of the window's cell (or the plain model's
// constants) over the currents asked for, and its excitability (the
// rheobase, the rest state's bifurcation, the onset of lasting firing, the
// class, a bistable range), computed on a worker thread by the study's
// runs that quillet-trace's --fi and --rheobase make, so that its numbers
// are the tool's; the
// window's present current marked. Kept like a sweep: the picture
// quillet-trace draws of it, its CSV and the command that makes them.
class TfrmFiCurve final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmFiCurve(TfrmQuillet *Window);
    ~TfrmFiCurve() override;
    Q_DISABLE_COPY_MOVE(TfrmFiCurve)

    // Whether a curve is being computed.
    bool Running() const { return FWorker.joinable() && !FDone; }
    // The last curve computed: the tool's --fi CSV and --rheobase CSV.
    const QByteArray &FiCsv() const { return FFiCsv; }
    const QByteArray &RheobaseCsv() const { return FRheobaseCsv; }
    // Marks the window's present current on the curve.
    void setPresent(double CurrentPA);

public slots:
    void btnComputeClick();
    void btnCancelClick();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    // The window's run with the curve's currents from the controls (its
    // rheobase is the same run's); empty when refused, Error saying why as
    // quillet-trace would.
    std::optional<TRunRequest> FiRun(QString &Error) const;
    QString RangeText() const;
    // The curve's figure, of Format.
    static TFigureRequest FiFigure(TFigureFormat Format, std::optional<QSize> Size);
    void Finish(int Code, const TRunRequest &Run, const QByteArray &Fi, const QByteArray &Rheobase,
                const TPlotData &Plot);
    void StopWorker();
    void ShowExcitability();
    void ShowFigure();
    void mnuSavePictureClick();
    void mnuSaveDataClick();
    void mnuCopyCommandClick();

    TfrmQuillet *FWindow;
    QDoubleSpinBox *sbFrom, *sbTo, *sbStep;
    QPushButton *btnCompute, *btnCancel, *btnSavePicture, *btnSaveData, *btnCopyCommand;
    QProgressBar *pbProgress;
    QLabel *lblState;
    TFigureView *FView;
    std::vector<QLabel *> FValues; // the excitability's, in ExcitabilityColumns' order

    std::thread FWorker;
    std::atomic<bool> FCancel = false;
    std::atomic<bool> FDone = false;
    int FRunId = 0;                  // which Compute a worker's messages come from
    std::optional<TRunRequest> FRun; // the run of the curve shown
    TPlotData FPlot;
    QByteArray FFiCsv, FRheobaseCsv;
    double FPresent = 0;
};
