#include "uQuillet.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TfrmQuillet window;
    window.show();
    return app.exec();
}
