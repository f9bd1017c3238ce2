// The stimuli of a lesson: each current row by row against its formula
// written here, the noise's mean, SD and correlation time over a long run
// and its independence of the step, the refused files, and the accurate
// method's spikes under a step stimulus equal to the window's protocol.

#include "CellSweep.h"
#include "RunRequest.h"
#include "TestSuite.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <fstream>
#include <functional>
#include <numbers>

// Feeds stimuli written as text through ParseStimulus and checks what comes out at three levels.
// The currents are read either from TCurrent directly or from the rows of a TCellSweep, and
// compared with formulas, statistics or a second run. Two tests go on to the spikes, where a
// different route to the same current must give the same instants. Malformed texts and files must
// be refused with a message that says why. The noise tests fix the seed, so they see the same
// values at every run.
class TestStimulus : public QObject
{
    Q_OBJECT

private slots:
    void currentsFollowTheirFormulas_data();
    void currentsFollowTheirFormulas();
    void noiseHasItsStatistics();
    void noiseDoesNotDependOnTheStep();
    void badInputIsRefused_data();
    void badInputIsRefused();
    void stepStimulusIsTheWindowsProtocol();
    void rowsDoNotChangeTheNoise();
};

namespace {

// For texts that must parse: a refused one aborts the whole program with the parser's reason, so
// the optional is not dereferenced empty.
TStimulus Parsed(const std::string &Text)
{
    std::string why;
    const std::optional<TStimulus> s = ParseStimulus(Text, why);
    if (!s)
        qFatal("%s: %s", Text.c_str(), why.c_str());
    return *s;
}

using TFormula = std::function<double(double)>;

} // namespace

void TestStimulus::currentsFollowTheirFormulas_data()
{
    QTest::addColumn<QStringList>("stimuli");
    QTest::addColumn<TFormula>("formula");
    const double pi = std::numbers::pi;
    // Both edges fall on rows of the 0.25 ms grid, rows 41 and 82, where the strict comparisons
    // expect 0 pA.
    QTest::newRow("step, edges between whole ms")
        << QStringList{"step:10.25:20.5:80"} << TFormula([](double t) { return t > 10.25 && t < 20.5 ? 80.0 : 0.0; });
    // Halfway, at 25 ms, the formula gives -20 + 120 * 20 / 40 = 40 pA.
    QTest::newRow("ramp") << QStringList{"ramp:5:45:-20:100"}
                          << TFormula([](double t) { return t > 5 && t < 45 ? -20 + 120 * (t - 5) / 40 : 0.0; });
    QTest::newRow("sine with phase and offset")
        << QStringList{"sine:30:40:90:5"} << TFormula([pi](double t) { return 5 + 30 * std::cos(2 * pi * 40 * t / 1000); });
    // A pulse of 2 ms and a gap of 4.5 ms repeat every 6.5 ms, so the second pulse (k = 1) is on
    // between 9.5 and 11.5 ms. After the fourth the current stays 0.
    QTest::newRow("pulse train") << QStringList{"pulses:3:2:4.5:4:500"} << TFormula([](double t) {
        for (int k = 0; k < 4; ++k)
            if (t > 3 + 6.5 * k && t < 5 + 6.5 * k)
                return 500.0;
        return 0.0;
    });
    // The sine leaves out its phase and offset, and the formula takes both as 0.
    QTest::newRow("a sum") << QStringList{"step:0:30:50", "sine:10:100"} << TFormula([pi](double t) {
        return (t > 0 && t < 30 ? 50.0 : 0.0) + 10 * std::sin(2 * pi * 100 * t / 1000);
    });
}

void TestStimulus::currentsFollowTheirFormulas()
{
    QFETCH(QStringList, stimuli);
    QFETCH(TFormula, formula);
    for (TMethod method : {TMethod::Euler, TMethod::Exact}) {
        TRunRequest request;
        request.Method = method;
        request.StepsPerMs = 4;
        // The last constant is T: 50 ms at 4 steps per ms give the 201 rows counted below, the one
        // at 0 ms included.
        request.Constants.back() = 50;
        TCellSetup s = SetupOf(request, 0);
        for (const QString &text : stimuli)
            s.Stimuli.push_back(Parsed(text.toStdString()));
        TCellSweep run(s);
        int rows = 0;
        for (;; ++rows) {
            const TCellStep r = run.Step();
            if (r.SweepEnd)
                break;
            const double t = run.Time(r.N), expected = formula(t);
            // The tolerance is relative for large currents and absolute for small ones: 5e-7 pA at
            // 500 pA, 1e-9 pA where 0 is expected.
            if (std::fabs(r.I - expected) > 1e-9 * std::max(1.0, std::fabs(expected)))
                QFAIL(qPrintable(QStringLiteral("at %1 ms: %2 pA, expected %3").arg(t).arg(r.I).arg(expected)));
        }
        QCOMPARE(rows, 201);
    }
}

// Over 200 s the held OU values have the mean, SD and correlation time
// they were asked for, within a few of their sampling errors.
void TestStimulus::noiseHasItsStatistics()
{
    const double mean = 40, sd = 25, tau = 5, span = 200000, h = 0.1;
    TCurrent current({Parsed("noise:40:25:5")}, 7);
    std::vector<double> x;
    for (double t = 0; t < span; t += h)
        x.push_back(current.At(t));
    double m = 0;
    for (double v : x)
        m += v;
    m /= double(x.size());
    double var = 0, lagged = 0;
    // 5 ms at 0.1 ms a sample is a lag of 50 samples, one correlation time.
    const std::size_t lag = std::size_t(tau / h);
    for (std::size_t i = 0; i < x.size(); ++i) {
        var += (x[i] - m) * (x[i] - m);
        if (i + lag < x.size())
            lagged += (x[i] - m) * (x[i + lag] - m);
    }
    var /= double(x.size());
    // Only the first size - lag samples have a partner, so the lagged sum has fewer terms than the
    // variance.
    lagged /= double(x.size() - lag);
    // The mean's sampling error for a process of correlation time tau.
    const double meanError = sd * std::sqrt(2 * tau / span);
    // The error comes to 25 * sqrt(10 / 200000), about 0.18 pA, so the mean may be off by about
    // 0.71 pA.
    QVERIFY2(std::fabs(m - mean) < 4 * meanError, qPrintable(QString::number(m)));
    QVERIFY2(std::fabs(std::sqrt(var) - sd) < 0.03 * sd, qPrintable(QString::number(std::sqrt(var))));
    // The autocorrelation of an OU process falls as exp(-lag / tau), which at a lag of tau is 1/e,
    // about 0.37.
    QVERIFY2(std::fabs(lagged / var - std::exp(-1.0)) < 0.03, qPrintable(QString::number(lagged / var)));
}

// The noise lies on its own grid: at the times two steps share, the current is the same.
void TestStimulus::noiseDoesNotDependOnTheStep()
{
    auto currents = [](int stepsPerMs) {
        TRunRequest request;
        request.Method = TMethod::Euler;
        request.StepsPerMs = stepsPerMs;
        request.Constants.back() = 100;
        TCellSetup s = SetupOf(request, 0);
        s.Seed = 3;
        s.Stimuli = {Parsed("noise:0:50:2")};
        TCellSweep run(s);
        std::vector<double> byMs;
        for (;;) {
            const TCellStep r = run.Step();
            if (r.SweepEnd)
                break;
            // Keeps the rows at whole milliseconds: every row of the coarse run, every hundredth
            // of the fine one.
            if (r.N % stepsPerMs == 0)
                byMs.push_back(r.I);
        }
        return byMs;
    };
    const std::vector<double> coarse = currents(1), fine = currents(100);
    QCOMPARE(coarse.size(), std::size_t(101));
    // Exact equality, not a tolerance: both runs must read the very same noise values.
    QVERIFY(coarse == fine);
    // A current that stayed constant would pass the comparison above, so the values must also
    // vary.
    QVERIFY(coarse != std::vector<double>(coarse.size(), coarse.front()));
}

void TestStimulus::badInputIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("file"); // the file's content, where text names one
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown kind") << "square:1:2" << "" << "expects one of step:";
    QTest::newRow("too few numbers") << "ramp:0:10:5" << "" << "expects ramp:LO:HI:FROM:TO";
    QTest::newRow("not a number") << "step:0:1e:5" << "" << "with numbers";
    QTest::newRow("edges reversed") << "step:20:10:5" << "" << "0 <= LO <= HI";
    QTest::newRow("pulse count") << "pulses:0:1:1:2.5:10" << "" << "COUNT a whole number";
    QTest::newRow("noise tau") << "noise:0:10:0" << "" << "TAU_MS > 0";
    QTest::newRow("file missing") << "file:%1/none.csv" << "" << "cannot read the current file";
    QTest::newRow("file: a word") << "file:%1/c.csv" << "t_ms,I_pA\n0,1\n5,x\n" << "line 3, column 2: 'x' is not a number";
    QTest::newRow("file: three columns") << "file:%1/c.csv" << "0,1\n5,2,3\n" << "line 2: expected two columns";
    QTest::newRow("file: time backwards") << "file:%1/c.csv" << "0,1\n5,2\n4,0\n" << "line 3, column 1: the times must increase";
    // The header is not a data row, which leaves one row where two are needed.
    QTest::newRow("file: one row") << "file:%1/c.csv" << "t_ms,I_pA\n0,1\n" << "fewer than two rows";
}

void TestStimulus::badInputIsRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, file);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The stream is a temporary that closes at the end of this statement, so the content is on
    // disk before the parser opens the file.
    if (!file.isEmpty())
        std::ofstream(dir.filePath("c.csv").toStdString()) << file.toStdString();
    std::string why;
    // Only texts that name a file hold %1, which becomes the temporary directory; none.csv is not
    // created there.
    QVERIFY(!ParseStimulus((text.contains(QLatin1String("%1")) ? text.arg(dir.path()) : text).toStdString(), why));
    QVERIFY2(QString::fromStdString(why).contains(message), why.c_str());
}

// The accurate method under step:0:T:I fires at the instants of the preset's own protocol.
void TestStimulus::stepStimulusIsTheWindowsProtocol()
{
    TRunRequest r;
    r.Preset = FindPreset("CH");
    TCellSweep classic(SetupOf(r, 400));
    // The classic sweep has taken its setup already, so only the second one gets the step. Its
    // protocol current is 0, which leaves the step as the only drive.
    r.Stimuli = {Parsed("step:0:210:400")};
    TCellSweep stimulated(SetupOf(r, 0));
    QVERIFY(!classic.FinishSweep() && !stimulated.FinishSweep());
    QCOMPARE(stimulated.Spikes().size(), classic.Spikes().size());
    for (std::size_t i = 0; i < classic.Spikes().size(); ++i)
        QCOMPARE(stimulated.Spikes()[i].T, classic.Spikes()[i].T);
}

// Writing rows reads the current at each row's time; the noise the
// accurate method integrates must not move for it.
void TestStimulus::rowsDoNotChangeTheNoise()
{
    TRunRequest r;
    r.Preset = FindPreset("RS");
    r.Constants.back() = 500;
    r.Stimuli = {Parsed("ramp:0:500:0:120"), Parsed("noise:0:15:5")};
    r.Seed = 4;
    // Both sweeps are built from one request with one seed, so they differ only in how they are
    // run: row by row, or straight to the end.
    TCellSweep rows(SetupOf(r, 0)), spikesOnly(SetupOf(r, 0));
    while (!rows.Step().SweepEnd) {
    }
    QVERIFY(!spikesOnly.FinishSweep());
    // Without spikes the comparison below would pass having checked nothing.
    QVERIFY(spikesOnly.Spikes().size() > 2);
    QCOMPARE(rows.Spikes().size(), spikesOnly.Spikes().size());
    for (std::size_t i = 0; i < rows.Spikes().size(); ++i)
        QCOMPARE(rows.Spikes()[i].T, spikesOnly.Spikes()[i].T);
}

QUILLET_TEST_MAIN(TestStimulus, QCoreApplication)
#include "tst_stimulus.moc"
