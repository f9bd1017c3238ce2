// The firing numbers a class reads off a cell: the rest state's bifurcation
// against closed forms and a scan written apart (reference/), the rheobase
// against the converged solution, bursts and lasting firing, and LTS's cap
// on u.

#include "Excitability.h"
#include "FiringStats.h"
#include "RunRequest.h"
#include "TestSuite.h"
#include "reference/ReferenceSolution.h"

#include <QTest>

#include <algorithm>

class TestExcitability : public QObject
{
    Q_OBJECT

private slots:
    void restLoss_data();
    void restLoss();
    void rheobaseIsTheLeastCurrentThatFires();
    void burstsAndLastingFiring_data();
    void burstsAndLastingFiring();
    void ltsCapsU();
};

namespace {

TCellSetup PresetSetup(const char *Name, double Current)
{
    TRunRequest r;
    r.Preset = FindPreset(Name);
    return SetupOf(r, Current);
}

} // namespace

void TestExcitability::restLoss_data()
{
    QTest::addColumn<QString>("cell");
    for (const Reference::TRefCell &c : Reference::Cells())
        QTest::newRow(c.Name) << QString::fromLatin1(c.Name);
}

void TestExcitability::restLoss()
{
    QFETCH(QString, cell);
    const Reference::TRefCell &ref = Reference::Cell(cell.toStdString());
    const Reference::TBifurcation expected = ref.UPower == 1 ? Reference::RestBifurcationClosedForm(ref)
                                                             : Reference::RestBifurcation(ref);
    const TPreset &p = *FindPreset(cell.toStdString());
    const std::optional<TRestLoss> loss = RestLoss(p.Constants, *p.Rule);
    QVERIFY(loss);
    QCOMPARE(loss->Kind == TRestLoss::Hopf, expected.Kind == Reference::TBifurcationKind::AndronovHopf);
    QVERIFY2(std::fabs(loss->CurrentPA - expected.Current) < 1e-6,
             qPrintable(QStringLiteral("%1 pA, expected %2 pA").arg(loss->CurrentPA, 0, 'g', 12).arg(expected.Current, 0, 'g', 12)));
    QCOMPARE(loss->Class(), expected.Kind == Reference::TBifurcationKind::SaddleNode ? 1 : 2);
}

// The converged solution fires within T at the rheobase, and not 0.01 pA below.
void TestExcitability::rheobaseIsTheLeastCurrentThatFires()
{
    for (const char *name : {"RS", "CH"}) {
        const TCellSetup setup = PresetSetup(name, 0);
        const std::optional<double> rheobase = Rheobase(setup);
        QVERIFY(rheobase);
        const Reference::TRefCell &ref = Reference::Cell(name);
        auto fires = [&](double I) {
            return !Reference::SpikeTimes(ref, Reference::TonicRun(ref, I), Reference::RestStart(ref)).empty();
        };
        QVERIFY2(fires(*rheobase), name);
        QVERIFY2(!fires(*rheobase - 0.01), name);
    }
    // Within its 520 ms, RS needs more than its saddle-node's 51.43 pA.
    QVERIFY(*Rheobase(PresetSetup("RS", 0)) > 51.43);
}

void TestExcitability::burstsAndLastingFiring_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<double>("current");
    QTest::addColumn<int>("bursts");      // -1: one or more
    QTest::addColumn<double>("perBurst"); // 0: not checked
    QTest::addColumn<bool>("repetitive");

    QTest::newRow("RS adapts, tonic") << "RS" << 100.0 << 0 << 0.0 << true;
    QTest::newRow("FS fast, tonic") << "FS" << 400.0 << 0 << 0.0 << true;
    QTest::newRow("IB's initial doublet") << "IB" << 500.0 << 1 << 2.0 << true;
    QTest::newRow("CH chatters") << "CH" << 400.0 << -1 << 0.0 << true;
    // One doublet, then rest for a second: firing that does not last (and a
    // lone pair of spikes has no mean interval to be short against).
    QTest::newRow("CH below its saddle-node") << "CH" << 158.0 << 0 << 0.0 << false;
}

void TestExcitability::burstsAndLastingFiring()
{
    QFETCH(QString, cell);
    QFETCH(double, current);
    QFETCH(int, bursts);
    QFETCH(double, perBurst);
    QFETCH(bool, repetitive);
    TCellSetup setup = PresetSetup(qPrintable(cell), current);
    if (!repetitive)
        setup.T = 1000; // long enough to see that it rests
    if (!repetitive)
        setup.WindowHi = 1000;
    TCellSweep run(setup);
    QVERIFY(!run.FinishSweep());
    const TFiringStats f = FiringStats(run.Spikes(), setup, CurrentWindow(setup));
    if (bursts < 0)
        QVERIFY2(f.Bursts >= 3, qPrintable(QString::number(f.Bursts)));
    else
        QCOMPARE(f.Bursts, bursts);
    if (perBurst > 0)
        QCOMPARE(*f.SpikesPerBurst, perBurst);
    QCOMPARE(f.Repetitive, repetitive);
    QCOMPARE(f.IntraburstRateHz.has_value(), f.Bursts > 0);
    QCOMPARE(f.InterburstIntervalMs.has_value(), f.Bursts > 1);
}

// Above about 1000 pA LTS's u would climb past 670; the rule caps it there.
void TestExcitability::ltsCapsU()
{
    for (TMethod method : {TMethod::Euler, TMethod::Window}) {
        TRunRequest r;
        r.Preset = FindPreset("LTS");
        r.Method = method;
        r.StepsPerMs = 4;
        TCellSweep run(SetupOf(r, 1500));
        double highest = -1e9;
        for (;;) {
            const TCellStep s = run.Step();
            QVERIFY(!s.Divergence);
            if (s.SweepEnd)
                break;
            highest = std::max(highest, s.U);
        }
        QCOMPARE(highest, 670.0);
    }
}

QUILLET_TEST_MAIN(TestExcitability, QCoreApplication)
#include "tst_excitability.moc"
