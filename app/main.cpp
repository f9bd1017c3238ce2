#include "FontSubstitutes.h"
#include "HintPolicy.h"
#include "QuilletApplication.h"
#include "uAbout.h"
#include "uQuillet.h"

#include <QIcon>

int main(int argc, char *argv[])
{
    TQuilletApplication app(argc, argv);
    Q_INIT_RESOURCE(resources);
    app.setWindowIcon(QIcon(QStringLiteral(":/quillet.png")));
    InstallFontSubstitutes();
    THintPolicy hints(&app);

    TfrmQuillet mainWindow; // the first window: the program ends when it closes
    TfrmAbout about;        // hidden until Help > about
    mainWindow.show();
    return app.exec();
}
