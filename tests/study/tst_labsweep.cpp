// A cell's sweeps as the window runs them, a millisecond a tick: the rows
// and spikes are the study run's (quillet-trace's), a change of the
// settings takes effect from the present row, and a setup read back from
// its request is the same setup.

#include "LabSweep.h"
#include "Presets.h"
#include "RunRequest.h"
#include "TestSuite.h"

#include <QTest>

#include <bit>
#include <cmath>

Q_DECLARE_METATYPE(TCellSetup)

namespace {

// The book's protocol of a preset at a current (and, for the thalamic
// cells' burst mode, the step first).
TCellSetup BookSetup(const char *Name, bool Burst = false)
{
    TRunRequest r;
    r.Preset = FindPreset(Name);
    if (!Burst)
        return SetupOf(r, r.Preset->Current);
    r.WindowLo = 0;
    r.WindowHi = r.Preset->BurstMs;
    r.Outside = r.Preset->BurstAfter[1];
    r.Constants[ConstantCount - 1] = r.Preset->BurstT;
    return SetupOf(r, r.Preset->BurstCurrent);
}

bool Same(double a, double b)
{
    return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b);
}

} // namespace

class TestLabSweep : public QObject
{
    Q_OBJECT

private slots:
    void ticksAreTheStudyRun_data();
    void ticksAreTheStudyRun();
    void aChangeActsFromThePresentRow();
    void anUnchangedSetupChangesNothing();
    void requestsReadBack_data();
    void requestsReadBack();
};

void TestLabSweep::ticksAreTheStudyRun_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("burst");
    for (const TPreset &p : Presets)
        QTest::newRow(p.Name) << QString::fromLatin1(p.Name) << false;
    QTest::newRow("TC in the burst mode") << QStringLiteral("TC") << true;
    QTest::newRow("RTN in the burst mode") << QStringLiteral("RTN") << true;
}

// Ticks of a sweep against the same sweep run whole: every row and spike
// bit for bit, T + 2 ticks (the last clears), a new sweep from rest again.
void TestLabSweep::ticksAreTheStudyRun()
{
    QFETCH(QString, cell);
    QFETCH(bool, burst);
    const TCellSetup s = BookSetup(qPrintable(cell), burst);

    TCellSweep whole(s);
    std::vector<TCellStep> rows;
    for (TCellStep r = whole.Step(); !r.SweepEnd; r = whole.Step())
        rows.push_back(r);
    const std::vector<TSpike> spikes = whole.Spikes();
    QVERIFY(!spikes.empty());

    TLabSweep lab;
    std::vector<TCellStep> ticked;
    std::vector<TSpike> tickedSpikes;
    int ticks = 0;
    for (;;) {
        const TLabTick t = lab.Tick(s);
        ++ticks;
        QVERIFY(!t.Divergence);
        QCOMPARE(t.DataCnt, double(ticks - 1));
        if (t.SweepEnd) {
            QVERIFY(t.Rows.empty());
            break;
        }
        QCOMPARE(long(t.Rows.size()), ticks == 1 ? 1L : long(s.StepsPerMs));
        QCOMPARE(t.Rows.back().N, long(ticks - 1) * s.StepsPerMs);
        ticked.insert(ticked.end(), t.Rows.begin(), t.Rows.end());
        tickedSpikes.insert(tickedSpikes.end(), t.Spikes.begin(), t.Spikes.end());
    }
    QCOMPARE(ticks, s.T + 2);
    QCOMPARE(ticked.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        QVERIFY2(Same(ticked[i].V, rows[i].V) && Same(ticked[i].U, rows[i].U) && Same(ticked[i].I, rows[i].I),
                 qPrintable(QStringLiteral("row %1").arg(i)));
    QCOMPARE(tickedSpikes.size(), spikes.size());
    for (std::size_t i = 0; i < spikes.size(); ++i)
        QVERIFY(Same(tickedSpikes[i].T, spikes[i].T) && tickedSpikes[i].N == spikes[i].N);

    // The sweep is kept, with its firing as quillet-trace counts it.
    QVERIFY(lab.LastSweep());
    const TLabRecord &kept = *lab.LastSweep();
    QVERIFY(!kept.Changed);
    QCOMPARE(kept.Rows.size(), rows.size());
    QCOMPARE(kept.Spikes.size(), spikes.size());
    const TFiringStats f = FiringStats(spikes, s, PlanOf(s).Counted);
    QCOMPARE(kept.Stats.Spikes, f.Spikes);
    QCOMPARE(kept.Stats.Bursts, f.Bursts);
    QVERIFY(kept.Stats.RateHz == f.RateHz && kept.Stats.FirstIsi == f.FirstIsi);

    // The next sweep begins at rest again, not where the last one ended.
    const TLabTick first = lab.Tick(s);
    QCOMPARE(first.Rows.size(), std::size_t(1));
    QVERIFY(Same(first.Rows[0].V, s.V0));
    QCOMPARE(lab.DataCnt(), 1.0);
}

// A current changed at a row acts from that row on: the rest of the sweep
// is the sweep of the new current started from that row's state.
void TestLabSweep::aChangeActsFromThePresentRow()
{
    TCellSetup s = BookSetup("RS");
    s.Inside = 40; // below where it fires
    TLabSweep lab;
    for (int i = 0; i <= 100; ++i)
        lab.Tick(s);
    TCellSetup changed = s;
    changed.Inside = 300;
    std::vector<TSpike> after;
    TCellStep from;
    {
        TLabSweep probe; // the state at 100 ms
        TLabTick t;
        for (int i = 0; i <= 100; ++i)
            t = probe.Tick(s);
        from = t.Rows.back();
        QCOMPARE(from.N, 400L);
    }
    for (TLabTick t = lab.Tick(changed); !t.SweepEnd; t = lab.Tick(changed))
        after.insert(after.end(), t.Spikes.begin(), t.Spikes.end());
    QVERIFY(lab.LastSweep()->Changed);
    QCOMPARE(lab.LastSweep()->Setup.Inside, 300.0);

    // The same from that state at 0 ms, 100 ms shorter.
    TCellSetup fresh = changed;
    fresh.V0 = from.V;
    fresh.U0 = from.U;
    fresh.T = s.T - 100;
    TCellSweep reference(fresh);
    QVERIFY(!reference.FinishSweep());
    const std::vector<TSpike> &expected = reference.Spikes();
    QVERIFY(expected.size() > 5);
    QCOMPARE(after.size(), expected.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        QVERIFY2(std::fabs(after[i].T - 100 - expected[i].T) < 1e-5,
                 qPrintable(QStringLiteral("spike %1: %2 against %3").arg(i).arg(after[i].T - 100).arg(expected[i].T)));
}

// Reading the settings at every tick does not disturb a sweep they leave
// as it was.
void TestLabSweep::anUnchangedSetupChangesNothing()
{
    const TCellSetup s = BookSetup("CH");
    TLabSweep lab;
    for (TLabTick t = lab.Tick(s); !t.SweepEnd; t = lab.Tick(TCellSetup(s)))
        ;
    TCellSweep whole(s);
    QVERIFY(!whole.FinishSweep());
    QVERIFY(!lab.LastSweep()->Changed);
    QCOMPARE(lab.LastSweep()->Spikes.size(), whole.Spikes().size());
    for (std::size_t i = 0; i < whole.Spikes().size(); ++i)
        QVERIFY(Same(lab.LastSweep()->Spikes[i].T, whole.Spikes()[i].T));
}

void TestLabSweep::requestsReadBack_data()
{
    QTest::addColumn<QString>("cell"); // empty: the plain model
    QTest::addColumn<TCellSetup>("setup");
    QTest::addColumn<QStringList>("set"); // the request's fields that are set, besides the always set

    const TCellSetup plain = SetupOf(TRunRequest(), DefaultCurrent); // as the window starts
    QTest::newRow("the plain model") << QString() << plain << QStringList{};
    TCellSetup later = plain;
    later.V0 = 0;
    later.U0 = -0.0; // the start value u, carried over
    later.Inside = 90.25;
    later.Constants.k = 0.69;
    QTest::newRow("the plain model's second sweep") << QString() << later << QStringList{"k", "v0", "u0"};
    QTest::newRow("CH as the book has it") << QStringLiteral("CH") << BookSetup("CH") << QStringList{};
    TCellSetup moved = BookSetup("FS");
    moved.Constants.d = 1;
    moved.WindowLo = 10;
    QTest::newRow("FS with a bar moved") << QStringLiteral("FS") << moved << QStringList{"d"};
    QTest::newRow("TC in the burst mode") << QStringLiteral("TC") << BookSetup("TC", true) << QStringList{"outside"};
}

void TestLabSweep::requestsReadBack()
{
    QFETCH(QString, cell);
    QFETCH(TCellSetup, setup);
    QFETCH(QStringList, set);
    const TPreset *preset = cell.isEmpty() ? nullptr : FindPreset(cell.toStdString());
    const TRunRequest r = RequestOf(setup, preset);

    QStringList given;
    for (std::size_t i = 0; i + 1 < ConstantCount; ++i)
        if (r.Constants[i])
            given << QLatin1String(ConstantRules[i].Name);
    if (r.vpeak)
        given << QStringLiteral("vpeak");
    if (r.Outside)
        given << QStringLiteral("outside");
    if (r.V0)
        given << QStringLiteral("v0");
    if (r.U0)
        given << QStringLiteral("u0");
    QCOMPARE(given, set); // a cell keeps its name where only its current or window moved
    QVERIFY(r.Constants[ConstantCount - 1] && r.Current && r.WindowLo && r.WindowHi && r.Method && r.StepsPerMs);

    const TCellSetup back = SetupOf(r, *r.Current);
    QVERIFY(back.Constants == setup.Constants);
    QCOMPARE(back.Rule, setup.Rule);
    QCOMPARE(back.Method, setup.Method);
    QCOMPARE(back.StepsPerMs, setup.StepsPerMs);
    QCOMPARE(back.T, setup.T);
    QCOMPARE(back.WindowLo, setup.WindowLo);
    QCOMPARE(back.WindowHi, setup.WindowHi);
    QCOMPARE(back.Inside, setup.Inside);
    QCOMPARE(back.Outside, setup.Outside);
    QVERIFY(Same(back.V0, setup.V0) && Same(back.U0, setup.U0));
}

QUILLET_TEST_MAIN(TestLabSweep, void)
#include "tst_labsweep.moc"
