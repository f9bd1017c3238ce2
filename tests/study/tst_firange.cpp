// The currents of an f-I curve: counted in decimal, at most three
// decimals and at most MaxFiCurrents of them, exactly that many taken.

#include "FiRange.h"
#include "TestSuite.h"

#include <QTest>

class TestFiRange : public QObject
{
    Q_OBJECT

private slots:
    void currents_data();
    void currents();
};

void TestFiRange::currents_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("points"); // 0: refused
    QTest::addColumn<QString>("last");

    QTest::newRow("exactly the most") << 0.0 << 999.0 << 1.0 << MaxFiCurrents << "999";
    QTest::newRow("the most, in tenths") << -50.0 << 49.9 << 0.1 << MaxFiCurrents << "49.9";
    QTest::newRow("one past the most") << 0.0 << 1000.0 << 1.0 << 0 << "";
    QTest::newRow("thousandths stay decimal") << -10.125 << 51.8 << 0.125 << 496 << "51.75";
    QTest::newRow("a step past the end") << 0.0 << 10.0 << 3.0 << 4 << "9";
    QTest::newRow("one current") << 51.8 << 51.8 << 1.0 << 1 << "51.8";
    QTest::newRow("four decimals") << 0.0 << 1.0 << 0.0005 << 0 << "";
    QTest::newRow("no step") << 0.0 << 1.0 << 0.0 << 0 << "";
    QTest::newRow("backwards") << 10.0 << 0.0 << 1.0 << 0 << "";
    QTest::newRow("past a run's current") << 0.0 << 2000.5 << 0.5 << 0 << "";
}

void TestFiRange::currents()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(double, step);
    QFETCH(int, points);
    QFETCH(QString, last);
    const std::optional<TFiRange> r = FiRangeOf(lo, hi, step);
    QCOMPARE(r.has_value(), points > 0);
    if (!r)
        return;
    QCOMPARE(r->Points, points);
    QCOMPARE(QString::fromStdString(r->CurrentText(r->Points - 1)), last);
    QCOMPARE(r->Current(r->Points - 1), last.toDouble());
    QCOMPARE(r->Current(0), lo);
}

QUILLET_TEST_MAIN(TestFiRange, QCoreApplication)
#include "tst_firange.moc"
