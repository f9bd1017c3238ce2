// The chart's views on the window's form: which layers and axes each shows,
// its title, and a trace switched within a view.

#include "ChartForm.h"
#include "ChartState.h"
#include "ChartViews.h"
#include "LayerChart.h"

#include <QTest>

Q_DECLARE_METATYPE(TChartView)

namespace {

QString Captions(TLayerChart &c)
{
    QStringList s{c.Caption()};
    for (int l = 1; l <= 4; ++l)
        s << c.ScaleX(l).Caption() << c.ScaleY(l).Caption();
    return s.join('|');
}

// The chart after the window's start-up, with the recovery trace on as well
// and the membrane trace off, so that a view has something to change.
void Prepare(TLayerChart &c)
{
    LoadChartForm(c);
    StartUpChart(c, 1000, 1, 1000);
    ShowTrace(c, RecoveryTrace, true);
    ShowTrace(c, MembraneTrace, false);
}

} // namespace

class TestViews : public QObject
{
    Q_OBJECT

private slots:
    void views_data();
    void views();
    void traceSwitches();
};

void TestViews::views_data()
{
    QTest::addColumn<TChartView>("view");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("captions"); // title, then 1X 1Y 2X 2Y 3X 3Y 4X 4Y

    const QString form = "||Membrain Charge (mV)||Input I (pA)||Recovery|mV|Recovery";
    QTest::newRow("time") << TChartView::Time << "1100 11110000" << "Time[mSec]" + form;
    QTest::newRow("time with recovery") << TChartView::TimeWithRecovery << "1110 11110100" << "Time[mSec]" + form;
    QTest::newRow("phase") << TChartView::Phase << "0001 00000011" << "v[mVolt]" + form;
}

void TestViews::views()
{
    QFETCH(TChartView, view);
    QFETCH(QString, shown);
    QFETCH(QString, captions);

    TLayerChart c;
    Prepare(c);
    c.setLayerVisible(5, false);
    c.CrossHair1().setPosX(123);
    ApplyView(c, view);
    QCOMPARE(ShownLayersAndScales(c), shown);
    QCOMPARE(Captions(c), captions);
    // Layers above the window's four, the ranges and the crosshairs stay.
    QVERIFY(!c.LayerVisible(5));
    QCOMPARE(c.Scale1X().RangeHigh(), 1000.0);
    QCOMPARE(c.CrossHair1().PosX(), 123.0);
    QCOMPARE(c.CrossHair1().Mode(), TCrossHairMode::chVert);
}

// A trace switch shows or hides its layer and its value axis, nothing else.
void TestViews::traceSwitches()
{
    TLayerChart c;
    LoadChartForm(c);
    StartUpChart(c, 1000, 1, 1000);
    ShowTrace(c, MembraneTrace, false);
    QCOMPARE(ShownLayersAndScales(c), QStringLiteral("0100 10110000"));
    ShowTrace(c, RecoveryTrace, true);
    QCOMPARE(ShownLayersAndScales(c), QStringLiteral("0110 10110100"));
    ApplyView(c, TChartView::Phase);
    ShowTrace(c, CurrentTrace, true);
    QCOMPARE(ShownLayersAndScales(c), QStringLiteral("0101 00010011"));
}

QTEST_MAIN(TestViews)
#include "tst_views.moc"
