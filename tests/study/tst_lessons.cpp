// The lessons the README and the manual page give, their numbers checked
// against the converged solution written apart (reference/): a slow ramp
// shows class 1 (RS, firing from a low rate) against class 2 (FS, a jump to
// a rate bounded away from 0), and noise makes RS's intervals vary.

#include "CellSweep.h"
#include "FiringStats.h"
#include "RunRequest.h"
#include "TestSuite.h"
#include "reference/ReferenceSolution.h"

#include <QTest>

#include <cmath>

class TestLessons : public QObject
{
    Q_OBJECT

private slots:
    void rampShowsTheClass_data();
    void rampShowsTheClass();
    void noiseSpreadsTheIntervals();
};

namespace {

TStimulus Parsed(const std::string &Text)
{
    std::string why;
    return *ParseStimulus(Text, why);
}

std::vector<double> Times(const TCellSweep &Run)
{
    std::vector<double> t;
    for (const TSpike &s : Run.Spikes())
        t.push_back(s.T);
    return t;
}

void CompareSpikes(const std::vector<double> &Got, const std::vector<double> &Expected)
{
    QCOMPARE(Got.size(), Expected.size());
    for (std::size_t i = 0; i < Got.size(); ++i)
        QVERIFY2(std::fabs(Got[i] - Expected[i]) < 0.001,
                 qPrintable(QStringLiteral("spike %1: %2, expected %3").arg(i).arg(Got[i], 0, 'g', 15).arg(Expected[i], 0, 'g', 15)));
}

} // namespace

void TestLessons::rampShowsTheClass_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<double>("top");       // pA at 1000 ms
    QTest::addColumn<double>("onsetPA");   // the current at the first spike, about
    QTest::addColumn<double>("firstRate"); // Hz, 1000 / the first interval, about
    QTest::newRow("RS, class 1: from a low rate") << "RS" << 150.0 << 70.66 << 9.01;
    QTest::newRow("FS, class 2: a jump") << "FS" << 150.0 << 77.79 << 32.07;
}

void TestLessons::rampShowsTheClass()
{
    QFETCH(QString, cell);
    QFETCH(double, top);
    QFETCH(double, onsetPA);
    QFETCH(double, firstRate);
    TRunRequest r;
    r.Preset = FindPreset(cell.toStdString());
    r.Constants.back() = 1000;
    r.Stimuli = {Parsed("ramp:0:1000:0:" + QString::number(top).toStdString())};
    TCellSweep run(SetupOf(r, 0));
    QVERIFY(!run.FinishSweep());

    const Reference::TRefCell &ref = Reference::Cell(cell.toStdString());
    const Reference::TRefRun ramp{{{0, 1000, 0, top / 1000}}, 0, 1000};
    const std::vector<double> expected = Reference::SpikeTimes(ref, ramp, Reference::RestStart(ref));
    CompareSpikes(Times(run), expected);
    QVERIFY(expected.size() >= 2);
    QCOMPARE(std::round(expected[0] * top / 1000 * 100) / 100, onsetPA);
    QCOMPARE(std::round(1000 / (expected[1] - expected[0]) * 100) / 100, firstRate);
}

// RS at 60 pA of mean current: its intervals' coefficient of variation
// grows with the noise's SD; with SD 20 pA the spikes are the converged
// solution's under the same noise, held on its grid.
void TestLessons::noiseSpreadsTheIntervals()
{
    auto run = [](const std::string &Noise, int T) {
        TRunRequest r;
        r.Preset = FindPreset("RS");
        r.Constants.back() = T;
        r.Stimuli = {Parsed(Noise)};
        r.Seed = 11;
        TCellSweep sweep(SetupOf(r, 0));
        sweep.FinishSweep();
        return sweep;
    };
    double last = -1;
    for (const char *sd : {"0", "10", "40"}) {
        const TCellSweep s = run(std::string("noise:60:") + sd + ":5", 10000);
        const TFiringStats f = FiringStats(s.Spikes(), s.Setup(), CurrentWindow(s.Setup()));
        QVERIFY2(*f.IsiCv > last, sd);
        last = *f.IsiCv;
    }
    QVERIFY(last > 0.3);

    // The same noise as pieces of constant current for the reference.
    const int T = 2000;
    const TCellSweep s = run("noise:60:20:5", T);
    TCurrent current({Parsed("noise:60:20:5")}, 11);
    Reference::TRefRun pieces{{}, 0, double(T)};
    for (long k = 0; k * NoiseStep < T; ++k) {
        const double from = k * NoiseStep;
        pieces.Pieces.push_back({from, std::min((k + 1) * NoiseStep, double(T)), current.At(from)});
    }
    const Reference::TRefCell &ref = Reference::Cell("RS");
    const std::vector<double> expected = Reference::SpikeTimes(ref, pieces, Reference::RestStart(ref));
    CompareSpikes(Times(s), expected);

    // The coefficient of variation worked out here from the reference's spikes.
    std::vector<double> isi;
    for (std::size_t i = 1; i < expected.size(); ++i)
        isi.push_back(expected[i] - expected[i - 1]);
    double mean = 0, sq = 0;
    for (double x : isi)
        mean += x / double(isi.size());
    for (double x : isi)
        sq += (x - mean) * (x - mean);
    const double cv = std::sqrt(sq / double(isi.size() - 1)) / mean;
    const TFiringStats f = FiringStats(s.Spikes(), s.Setup(), CurrentWindow(s.Setup()));
    QVERIFY2(std::fabs(*f.IsiCv - cv) < 1e-4, qPrintable(QStringLiteral("%1 against %2").arg(*f.IsiCv).arg(cv)));
}

QUILLET_TEST_MAIN(TestLessons, QCoreApplication)
#include "tst_lessons.moc"
