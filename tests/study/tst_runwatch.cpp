// An f-I curve run for a window that watches it: told each current as it
// is done, in order, and stopped at once when its caller cancels, even
// while the results come in faster than they are taken.

#include "Presets.h"
#include "Runs.h"
#include "TestSuite.h"

#include <QTest>

class TestRunWatch : public QObject
{
    Q_OBJECT

private slots:
    void progressCountsTheCurrents();
    void cancelStopsAtOnce();
};

namespace {

// RS's f-I curve from Lo to Hi by Step pA, four currents side by side.
TRunRequest Curve(double Lo, double Hi, double Step)
{
    TRunRequest r;
    r.Preset = FindPreset("RS");
    r.Fi = FiRangeOf(Lo, Hi, Step);
    if (!r.Fi)
        qFatal("no f-I range %g:%g:%g", Lo, Hi, Step);
    r.Jobs = 4;
    return r;
}

} // namespace

void TestRunWatch::progressCountsTheCurrents()
{
    std::vector<long> seen;
    TRunWatch watch;
    watch.Progress = [&](long Done, long Total) {
        QCOMPARE(Total, 21L);
        seen.push_back(Done);
    };
    std::atomic<bool> cancel = false;
    watch.Cancel = &cancel;
    std::string watched, plain, error;
    TPlotData plot;
    {
        TTextOutput out(watched);
        QCOMPARE(RunFi(Curve(0, 100, 5), out, &plot, error, &watch), int(ExitDone));
    }
    {
        TTextOutput out(plain);
        QCOMPARE(RunFi(Curve(0, 100, 5), out, nullptr, error), int(ExitDone));
    }
    QCOMPARE(watched, plain); // watched, the same rows
    QCOMPARE(seen.size(), std::size_t(21));
    for (std::size_t i = 0; i < seen.size(); ++i)
        QCOMPARE(seen[i], long(i + 1));
    QVERIFY(plot.Rheobase);
}

void TestRunWatch::cancelStopsAtOnce()
{
    // Cancelled as the first current is told: no other is told or written.
    std::atomic<bool> cancel = false;
    long told = 0;
    TRunWatch watch;
    watch.Cancel = &cancel;
    watch.Progress = [&](long, long) {
        ++told;
        cancel = true;
    };
    std::string text, error;
    TTextOutput out(text);
    QCOMPARE(RunFi(Curve(0, 999, 1), out, nullptr, error, &watch), int(ExitStopped));
    QCOMPARE(told, 1L);
    out.Flush();
    QCOMPARE(QByteArray::fromStdString(text).count('\n'), 2); // the header and the first current
}

QUILLET_TEST_MAIN(TestRunWatch, QCoreApplication)

#include "tst_runwatch.moc"
