// End-to-end checks of the quillet-trace executable.

#include <QProcess>
#include <QTest>

namespace {

struct TRun
{
    int ExitCode = -1;
    QByteArray Out, Err;
};

TRun Trace(const QStringList &Args)
{
    QProcess p;
    p.start(QStringLiteral(QUILLET_TRACE), Args);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

} // namespace

class TestTrace : public QObject
{
    Q_OBJECT

private slots:
    void spikeListsOfTwoSweeps();
    void csvOfOneSweep();
    void optionsReachTheModel();
    void badInput_data();
    void badInput();
    void divergenceStopsAfterTheGoodRows();
    void help();
};

void TestTrace::spikeListsOfTwoSweeps()
{
    const TRun r = Trace({"--sweeps", "2", "--spikes"});
    QCOMPARE(r.ExitCode, 0);
    QCOMPARE(r.Out, QByteArray("sweep 1: 60 148 236 325 411 497 586 675 764 853 941\n"
                               "sweep 2: 1 105 193 279 363 452 539 624 708 797 883 970\n"));
    QVERIFY(r.Err.isEmpty());
}

void TestTrace::csvOfOneSweep()
{
    const TRun r = Trace({});
    QCOMPARE(r.ExitCode, 0);
    const QList<QByteArray> lines = r.Out.split('\n');
    QCOMPARE(lines.size(), 1 + 1001 + 1); // header, ticks 0..1000, final newline
    QCOMPARE(lines[0], QByteArray("sweep,t_ms,I_pA,v_mV,u_pA,spike"));
    QCOMPARE(lines[1], QByteArray("1,0,1,-59.9900017,-0.000599899271,0"));
    QCOMPARE(lines[3].left(6), QByteArray("1,2,90"));  // inside the window
    QCOMPARE(lines[61].left(5), QByteArray("1,60,"));
    QVERIFY(lines[61].contains(",-50,") && lines[61].endsWith(",1"));
    QCOMPARE(lines[1001].left(9), QByteArray("1,1000,1,"));
    QVERIFY(lines[1002].isEmpty());

    // Every float reads back to the single it came from.
    const QList<QByteArray> fields = lines[1].split(',');
    QCOMPARE(fields[3].toFloat(), -59.99f);
}

void TestTrace::optionsReachTheModel()
{
    // A window that never opens leaves the neuron at 1 pA: no spikes at all.
    QCOMPARE(Trace({"--window", "500:500", "--spikes"}).Out, QByteArray("sweep 1:\n"));
    // No current inside the window either.
    QCOMPARE(Trace({"--current", "0", "--spikes"}).Out, QByteArray("sweep 1:\n"));
    // A short sweep has T + 1 rows.
    QCOMPARE(Trace({"--T", "10"}).Out.count('\n'), 1 + 11);
    // Negative values follow their option like any other.
    const TRun r = Trace({"--vr", "-70", "--c", "-65", "--T", "10"});
    QCOMPARE(r.ExitCode, 0);
    QVERIFY(r.Out.split('\n')[1].startsWith("1,0,1,-61.3899994,"));
}

void TestTrace::badInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("mentions");

    QTest::newRow("unknown option") << QStringList{"--x", "1"} << "x";
    QTest::newRow("missing value") << QStringList{"--k"} << "k";
    QTest::newRow("not a number") << QStringList{"--k", "fast"} << "--k";
    QTest::newRow("trailing text") << QStringList{"--C", "10pF"} << "--C";
    QTest::newRow("C too small") << QStringList{"--C", "0.5"} << "--C";
    QTest::newRow("vr positive") << QStringList{"--vr", "5"} << "--vr";
    QTest::newRow("k too large") << QStringList{"--k", "2.5"} << "--k";
    QTest::newRow("a too small") << QStringList{"--a", "0"} << "--a";
    QTest::newRow("b too large") << QStringList{"--b", "11"} << "--b";
    QTest::newRow("c zero") << QStringList{"--c", "0"} << "--c";
    QTest::newRow("d zero") << QStringList{"--d", "0"} << "--d";
    QTest::newRow("T not whole") << QStringList{"--T", "500.5"} << "--T";
    QTest::newRow("T too short") << QStringList{"--T", "9"} << "--T";
    QTest::newRow("current negative") << QStringList{"--current", "-1"} << "--current";
    QTest::newRow("current nan") << QStringList{"--current", "nan"} << "--current";
    QTest::newRow("window reversed") << QStringList{"--window", "600:500"} << "--window";
    QTest::newRow("window zero") << QStringList{"--window", "0:500"} << "--window";
    QTest::newRow("window past 1000") << QStringList{"--window", "1:1001"} << "--window";
    QTest::newRow("window one number") << QStringList{"--window", "500"} << "--window";
    QTest::newRow("sweeps zero") << QStringList{"--sweeps", "0"} << "--sweeps";
    QTest::newRow("sweeps too many") << QStringList{"--sweeps", "100001"} << "--sweeps";
    QTest::newRow("stray argument") << QStringList{"500"} << "500";
}

void TestTrace::badInput()
{
    QFETCH(QStringList, args);
    QFETCH(QString, mentions);

    const TRun r = Trace(args);
    QCOMPARE(r.ExitCode, 2);
    QVERIFY(r.Out.isEmpty());
    const QString err = QString::fromUtf8(r.Err);
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
    QVERIFY2(err.contains(mentions), qPrintable(err));
}

void TestTrace::divergenceStopsAfterTheGoodRows()
{
    const TRun r = Trace({"--C", "1", "--b", "-10"});
    QCOMPARE(r.ExitCode, 3);
    const QList<QByteArray> lines = r.Out.trimmed().split('\n');
    QVERIFY(lines.size() > 300 && lines.size() < 420);
    // The rows are complete and every value in them is finite.
    for (const QByteArray &line : lines.mid(1)) {
        const QList<QByteArray> f = line.split(',');
        QCOMPARE(f.size(), 6);
        for (const QByteArray &x : f)
            QVERIFY2(!x.contains("inf") && !x.contains("nan"), line.constData());
    }
    const QString err = QString::fromUtf8(r.Err);
    const int lastGood = lines.constLast().split(',')[1].toInt();
    QVERIFY2(err.contains(QStringLiteral("diverged in sweep 1 at t = %1 ms").arg(lastGood + 1)),
             qPrintable(err));
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
}

void TestTrace::help()
{
    const TRun r = Trace({"--help"});
    QCOMPARE(r.ExitCode, 0);
    QVERIFY(r.Out.contains("--window LO:HI"));
}

QTEST_GUILESS_MAIN(TestTrace)
#include "tst_trace.moc"
