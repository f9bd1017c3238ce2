#include "uQuillet.h"

#include <QTest>

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void caption();
};

void TestMainWindow::caption()
{
    TfrmQuillet w;
    QCOMPARE(frmQuillet, &w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Quillet (%1 Bit)").arg(sizeof(void *) * 8));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
