#include "FontSubstitutes.h"
#include "uAbout.h"
#include "uQuillet.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(resources);
    app.setWindowIcon(QIcon(QStringLiteral(":/quillet.png")));
    InstallFontSubstitutes();

    TfrmQuillet mainWindow;
    TfrmAbout about; // hidden until Help > about
    mainWindow.show();
    return app.exec();
}
