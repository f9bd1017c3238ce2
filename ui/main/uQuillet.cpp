#include "uQuillet.h"
#include "ui_uQuillet.h"

TfrmQuillet *frmQuillet = nullptr;

TfrmQuillet::TfrmQuillet(QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TfrmQuillet>())
{
    frmQuillet = this; // handlers that run during creation reach the window through it
    ui->setupUi(this);
    FormCreate();
}

TfrmQuillet::~TfrmQuillet()
{
    if (frmQuillet == this)
        frmQuillet = nullptr;
}

void TfrmQuillet::FormCreate()
{
    // The caption names the build's pointer width.
    setWindowTitle(windowTitle() + QStringLiteral(" (") + QString::number(sizeof(void *) * 8)
                   + QStringLiteral(" Bit)"));
}
