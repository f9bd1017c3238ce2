#pragma once

#include <QMainWindow>

#include <memory>

namespace Ui { class TfrmQuillet; }

// The main window: the chart, the sliders, the run control and the
// status and parameter panels around one neuron.
class TfrmQuillet final : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfrmQuillet(QWidget *parent = nullptr);
    ~TfrmQuillet() override;
    Q_DISABLE_COPY_MOVE(TfrmQuillet)

private:
    void FormCreate();

    std::unique_ptr<Ui::TfrmQuillet> ui;
};

extern TfrmQuillet *frmQuillet;
