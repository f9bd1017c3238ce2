#include "ScreenPlacement.h"

#include <QTest>

// Where a window frame goes on a screen's available area.
class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void fitInto_data();
    void fitInto();
};

void TestPlacement::fitInto_data()
{
    QTest::addColumn<QPoint>("wanted");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("placed");

    const QSize window(897, 406); // the main window with its panel open
    const QRect fullHd(0, 0, 1920, 1080), laptop(0, 0, 1366, 768), small(0, 0, 1024, 768);
    QTest::newRow("fits as designed") << QPoint(980, 395) << window << fullHd << QPoint(980, 395);
    QTest::newRow("just fits at the corner") << QPoint(1023, 674) << window << fullHd << QPoint(1023, 674);
    QTest::newRow("off the right and bottom") << QPoint(980, 395) << window << laptop << QPoint(469, 362);
    QTest::newRow("off the right only") << QPoint(980, 100) << window << small << QPoint(127, 100);
    QTest::newRow("off the top left") << QPoint(-40, -10) << window << small << QPoint(0, 0);
    QTest::newRow("a panel along the top") << QPoint(200, 5) << window << QRect(0, 32, 1366, 736) << QPoint(200, 32);
    QTest::newRow("a second screen to the right") << QPoint(2000, 50) << window << QRect(1920, 0, 1280, 1024)
                                                  << QPoint(2000, 50);
    QTest::newRow("wider than the screen") << QPoint(980, 100) << QSize(1345, 609) << small << QPoint(0, 100);
    QTest::newRow("taller than the screen") << QPoint(300, 395) << QSize(687, 812) << small << QPoint(300, 0);
    QTest::newRow("larger than the screen") << QPoint(980, 395) << QSize(1794, 812) << laptop << QPoint(0, 0);
    QTest::newRow("larger, on an offset area") << QPoint(980, 395) << QSize(1794, 812) << QRect(1920, 40, 1366, 728)
                                               << QPoint(1920, 40);
}

void TestPlacement::fitInto()
{
    QFETCH(QPoint, wanted);
    QFETCH(QSize, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, placed);
    QCOMPARE(FitInto(wanted, frame, available), placed);
}

QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
