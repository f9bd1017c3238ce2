// The stimuli of a lesson: each current row by row against its formula
// written here, the piece the accurate method integrates between two
// breaks equal to that value, the noise's mean, SD and correlation time
// over a long run and its independence of the step, the refused files, the
// accurate method's spikes under a step stimulus equal to the window's
// protocol, and under pulse trains with decimal edges and under noise equal
// to the converged solution written apart (reference/), the noise the rows
// show drawn as a hold-by-hold run draws it.

#include "CellSweep.h"
#include "RunRequest.h"
#include "TestSuite.h"
#include "reference/ReferenceSolution.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <fstream>
#include <functional>
#include <numbers>

class TestStimulus : public QObject
{
    Q_OBJECT

private slots:
    void currentsFollowTheirFormulas_data();
    void currentsFollowTheirFormulas();
    void integratedPiecesAreTheValues_data();
    void integratedPiecesAreTheValues();
    void pulseTrainsFireAsTheReference_data();
    void pulseTrainsFireAsTheReference();
    void noiseHasItsStatistics();
    void noiseDoesNotDependOnTheStep();
    void noiseFiresAsTheReference_data();
    void noiseFiresAsTheReference();
    void accurateRowsShowTheHeldNoise();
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

// A train's pulses as they are defined: pulse k is on strictly between
// START + k (WIDTH + GAP) and that plus WIDTH.
TFormula Train(double Start, double Width, double Gap, int Count, double Amp)
{
    return [=](double t) {
        for (int k = 0; k < Count; ++k)
            if (t > Start + k * (Width + Gap) && t < Start + k * (Width + Gap) + Width)
                return Amp;
        return 0.0;
    };
}

} // namespace

void TestStimulus::currentsFollowTheirFormulas_data()
{
    QTest::addColumn<QStringList>("stimuli");
    QTest::addColumn<TFormula>("formula");
    const double pi = std::numbers::pi;
    QTest::newRow("step, edges between whole ms")
        << QStringList{"step:10.25:20.5:80"} << TFormula([](double t) { return t > 10.25 && t < 20.5 ? 80.0 : 0.0; });
    QTest::newRow("ramp") << QStringList{"ramp:5:45:-20:100"}
                          << TFormula([](double t) { return t > 5 && t < 45 ? -20 + 120 * (t - 5) / 40 : 0.0; });
    QTest::newRow("sine with phase and offset")
        << QStringList{"sine:30:40:90:5"}
        << TFormula([pi](double t) { return 5 + 30 * std::cos(2 * pi * 40 * t / 1000); });
    QTest::newRow("pulse train") << QStringList{"pulses:3:2:4.5:4:500"} << TFormula([](double t) {
        for (int k = 0; k < 4; ++k)
            if (t > 3 + 6.5 * k && t < 5 + 6.5 * k)
                return 500.0;
        return 0.0;
    });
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

void TestStimulus::integratedPiecesAreTheValues_data()
{
    QTest::addColumn<QStringList>("stimuli");
    QTest::addColumn<QString>("file"); // a file stimulus' content, if one
    QTest::addColumn<double>("T");
    QTest::addColumn<TFormula>("formula"); // none for noise: the value alone
    const double pi = std::numbers::pi;
    QTest::newRow("step") << QStringList{"step:10.25:20.5:80"} << "" << 40.0
                          << TFormula([](double t) { return t > 10.25 && t < 20.5 ? 80.0 : 0.0; });
    QTest::newRow("ramp") << QStringList{"ramp:5:45:-20:100"} << "" << 60.0
                          << TFormula([](double t) { return t > 5 && t < 45 ? -20 + 120 * (t - 5) / 40 : 0.0; });
    QTest::newRow("sine, its phase at late times")
        << QStringList{"sine:30:7.3:33:5"} << "" << 5000.0
        << TFormula([pi](double t) { return 5 + 30 * std::sin(2 * pi * 7.3 * t / 1000 + 33 * pi / 180); });
    QTest::newRow("pulse pair, a decimal gap")
        << QStringList{"pulses:1000:2:51.8:2:300"} << "" << 1200.0 << Train(1000, 2, 51.8, 2, 300);
    QTest::newRow("pulse train, decimal start, width and gap, its later pulses")
        << QStringList{"pulses:0.3:0.7:1.1:500:40"} << "" << 1000.0 << Train(0.3, 0.7, 1.1, 500, 40);
    QTest::newRow("pulses without gaps") << QStringList{"pulses:3:2.2:0:5:10"} << "" << 20.0 << Train(3, 2.2, 0, 5, 10);
    QTest::newRow("file") << QStringList{"file:%1"} << "t_ms,I_pA\n1.5,10\n4,-30\n4.1,60\n20,60\n"
                          << 30.0 << TFormula([](double t) {
                                 if (t < 1.5 || t > 20)
                                     return 0.0;
                                 if (t < 4)
                                     return 10 - 40 * (t - 1.5) / 2.5;
                                 return t < 4.1 ? -30 + 90 * (t - 4) / 0.1 : 60.0;
                             });
    QTest::newRow("noise") << QStringList{"noise:20:30:2"} << "" << 3.0 << TFormula();
    QTest::newRow("a sum of all") << QStringList{"step:0:30:50", "ramp:2:22:0:10", "sine:10:100",
                                                 "pulses:1.5:0.3:0.9:20:7", "noise:0:5:1"}
                                  << "" << 30.0 << TFormula();
}

// The accurate method's way through the current: from each break to the
// next it integrates the piece that holds after the first. At many instants
// between them that piece has the value a row shows (and the formula).
void TestStimulus::integratedPiecesAreTheValues()
{
    QFETCH(QStringList, stimuli);
    QFETCH(QString, file);
    QFETCH(double, T);
    QFETCH(TFormula, formula);
    QTemporaryDir dir;
    const QString path = dir.filePath("c.csv");
    std::ofstream(path.toStdString()) << file.toStdString();
    std::vector<TStimulus> parsed;
    for (const QString &text : stimuli)
        parsed.push_back(Parsed((text.contains(QLatin1String("%1")) ? text.arg(path) : text).toStdString()));
    // The same seed: the same noise, asked at other instants.
    TCurrent integrated(parsed, 5), rows(parsed, 5);
    int checked = 0, pieces = 0;
    for (double from = 0; from < T; ++pieces) {
        const TCurrentPiece piece = integrated.PieceAfter(from);
        const double to = std::min(integrated.NextBreak(from), T);
        QVERIFY(to > from);
        for (int i = 1; i < 16; ++i) {
            const double t = from + (to - from) * i / 16;
            if (t <= from || t >= to)
                continue;
            const double value = rows.At(t), got = piece.At(t);
            const double tolerance = 1e-9 * std::max(1.0, std::fabs(value));
            if (std::fabs(got - value) > tolerance || (formula && std::fabs(formula(t) - value) > tolerance))
                QFAIL(
                    qPrintable(QStringLiteral("at %1 ms (piece from %2 ms): integrated %3 pA, a row %4 pA, expected %5")
                                   .arg(t, 0, 'g', 17)
                                   .arg(from, 0, 'g', 17)
                                   .arg(got, 0, 'g', 17)
                                   .arg(value, 0, 'g', 17)
                                   .arg(formula ? formula(t) : value, 0, 'g', 17)));
            ++checked;
        }
        from = to;
    }
    QVERIFY2(checked > 10 * pieces, qPrintable(QString::number(checked)));
}

void TestStimulus::pulseTrainsFireAsTheReference_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<double>("hold");   // pA, from 0 to T
    QTest::addColumn<QString>("train"); // pulses:START:WIDTH:GAP:COUNT:AMP
    QTest::addColumn<double>("T");
    QTest::newRow("IB's pair 51.8 ms apart") << "IB" << 330.0 << "pulses:1000:2:51.8:2:300" << 1800.0;
    QTest::newRow("IB's pair 37.3 ms apart") << "IB" << 330.0 << "pulses:700.1:2:37.3:2:300" << 1200.0;
    QTest::newRow("RS, ten pulses, decimal edges") << "RS" << 40.0 << "pulses:100.37:2.3:7.9:10:300" << 400.0;
    QTest::newRow("RS, forty short pulses") << "RS" << 30.0 << "pulses:50.05:0.35:3.15:40:1500" << 300.0;
    QTest::newRow("FS, twenty pulses") << "FS" << 50.0 << "pulses:20.2:1.7:4.3:20:150" << 200.0;
}

// Pulse trains with decimal START, WIDTH and GAP on a held current: every
// spike within 0.001 ms of the reference's, and as many.
void TestStimulus::pulseTrainsFireAsTheReference()
{
    QFETCH(QString, cell);
    QFETCH(double, hold);
    QFETCH(QString, train);
    QFETCH(double, T);
    const TStimulus pulses = Parsed(train.toStdString());
    TRunRequest r;
    r.Preset = FindPreset(cell.toStdString());
    r.Constants.back() = T;
    r.StepsPerMs = 4;
    r.Stimuli = {Parsed("step:0:" + QString::number(T).toStdString() + ":" + QString::number(hold).toStdString()),
                 pulses};
    TCellSweep run(SetupOf(r, 0));
    while (!run.Step().SweepEnd) { // with rows, as the tool writes them
    }

    // The train written out as pieces that do not overlap: the held
    // current, each pulse on it, the held current again.
    const Reference::TRefCell &ref = Reference::Cell(cell.toStdString());
    const std::vector<double> &p = pulses.P;
    Reference::TRefRun pieces{{}, 0, T};
    double off = 0;
    for (int k = 0; k < int(p[3]); ++k) {
        const double on = p[0] + k * (p[1] + p[2]);
        pieces.Pieces.push_back({off, on, hold});
        pieces.Pieces.push_back({on, on + p[1], hold + p[4]});
        off = on + p[1];
    }
    pieces.Pieces.push_back({off, T, hold});
    const std::vector<double> expected = Reference::SpikeTimes(ref, pieces, Reference::RestStart(ref));
    std::vector<double> got;
    for (const TSpike &s : run.Spikes())
        got.push_back(s.T);
    QCOMPARE(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        QVERIFY2(std::fabs(got[i] - expected[i]) < 0.001,
                 qPrintable(QStringLiteral("spike %1: %2, expected %3")
                                .arg(i)
                                .arg(got[i], 0, 'g', 15)
                                .arg(expected[i], 0, 'g', 15)));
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

void TestStimulus::noiseFiresAsTheReference_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("stimuli");
    QTest::addColumn<double>("T");
    QTest::newRow("RS") << "RS" << QStringList{"noise:90:20:5"} << 2000.0;
    // Its first 3 s: later a spike after a long dwell near threshold moves
    // by thousands of ms per mV of the state's error, beyond any tolerance's reach.
    QTest::newRow("CH") << "CH" << QStringList{"noise:300:50:5"} << 3000.0;
    QTest::newRow("FS, the cubic's foot") << "FS" << QStringList{"noise:200:50:5"} << 1000.0;
    QTest::newRow("LTS") << "LTS" << QStringList{"noise:200:50:5"} << 2000.0;
    QTest::newRow("TC, the switch of b") << "TC" << QStringList{"noise:100:30:5"} << 2000.0;
    QTest::newRow("LTS, two noises on a step")
        << "LTS" << QStringList{"noise:100:40:5", "noise:0:10:1", "step:100:900:100"} << 1000.0;
}

// Under noise the accurate method steps across the holds: every spike
// within 0.001 ms of the reference's, cut at every hold, on the same values.
void TestStimulus::noiseFiresAsTheReference()
{
    QFETCH(QString, cell);
    QFETCH(QStringList, stimuli);
    QFETCH(double, T);
    TRunRequest r;
    r.Preset = FindPreset(cell.toStdString());
    r.Constants.back() = T;
    for (const QString &text : stimuli)
        r.Stimuli.push_back(Parsed(text.toStdString()));
    TCellSweep run(SetupOf(r, 0));
    QVERIFY(!run.FinishSweep());

    // The same seed's values, hold by hold, as pieces of the reference's.
    TCurrent current(r.Stimuli, r.Seed);
    Reference::TRefRun pieces{{}, 0, T};
    for (long k = 0; double(k) * NoiseStep < T; ++k)
        pieces.Pieces.push_back(
            {double(k) * NoiseStep, double(k + 1) * NoiseStep, current.At((double(k) + 0.5) * NoiseStep)});
    const Reference::TRefCell &ref = Reference::Cell(cell.toStdString());
    const std::vector<double> expected = Reference::SpikeTimes(ref, pieces, Reference::RestStart(ref));
    QVERIFY(expected.size() > 10);
    QCOMPARE(run.Spikes().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        QVERIFY2(std::fabs(run.Spikes()[i].T - expected[i]) < 0.001,
                 qPrintable(QStringLiteral("spike %1: %2, expected %3")
                                .arg(i)
                                .arg(run.Spikes()[i].T, 0, 'g', 15)
                                .arg(expected[i], 0, 'g', 15)));
}

// The accurate method draws ahead of its rows, several holds a step: the
// rows still show each hold's value, sweep after sweep, as a current asked
// hold by hold gives them (every noise term at one hold before the next).
void TestStimulus::accurateRowsShowTheHeldNoise()
{
    TRunRequest r;
    r.Preset = FindPreset("RS");
    r.Constants.back() = 300;
    r.Stimuli = {Parsed("noise:60:20:5"), Parsed("step:50:250:40"), Parsed("noise:0:10:1")};
    r.Seed = 9;
    TCellSetup s = SetupOf(r, 0);
    TCellSweep run(s);
    TCurrent byHold(r.Stimuli, r.Seed);
    int rows = 0, spikes = 0;
    for (int sweep = 0; sweep < 3; ++sweep) {
        long hold = 0;
        for (;;) {
            const TCellStep step = run.Step();
            if (step.SweepEnd)
                break;
            const double t = run.Time(step.N);
            for (; double(hold) * NoiseStep <= t; ++hold)
                byHold.At(double(hold) * NoiseStep);
            const double expected = byHold.At(t);
            if (step.I != expected)
                QFAIL(qPrintable(QStringLiteral("sweep %1 at %2 ms: %3 pA, drawn hold by hold %4 pA")
                                     .arg(sweep + 1)
                                     .arg(t)
                                     .arg(step.I, 0, 'g', 17)
                                     .arg(expected, 0, 'g', 17)));
            ++rows;
            spikes += step.Spiked;
        }
        for (; double(hold) * NoiseStep <= s.T; ++hold)
            byHold.At(double(hold) * NoiseStep);
        byHold.NewSweep();
    }
    QCOMPARE(rows, 3 * (300 * s.StepsPerMs + 1));
    QVERIFY(spikes > 3);
}

void TestStimulus::badInputIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("file"); // the file's content, where text names one
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown kind") << "square:1:2"
                                  << ""
                                  << "expects one of step:";
    QTest::newRow("too few numbers") << "ramp:0:10:5"
                                     << ""
                                     << "expects ramp:LO:HI:FROM:TO";
    QTest::newRow("not a number") << "step:0:1e:5"
                                  << ""
                                  << "with numbers";
    QTest::newRow("edges reversed") << "step:20:10:5"
                                    << ""
                                    << "0 <= LO <= HI";
    QTest::newRow("pulse count") << "pulses:0:1:1:2.5:10"
                                 << ""
                                 << "COUNT a whole number";
    QTest::newRow("noise tau") << "noise:0:10:0"
                               << ""
                               << "TAU_MS > 0";
    QTest::newRow("file missing") << "file:%1/none.csv"
                                  << ""
                                  << "cannot read the current file";
    QTest::newRow("file: a word") << "file:%1/c.csv"
                                  << "t_ms,I_pA\n0,1\n5,x\n"
                                  << "line 3, column 2: 'x' is not a number";
    QTest::newRow("file: three columns") << "file:%1/c.csv"
                                         << "0,1\n5,2,3\n"
                                         << "line 2: expected two columns";
    QTest::newRow("file: time backwards") << "file:%1/c.csv"
                                          << "0,1\n5,2\n4,0\n"
                                          << "line 3, column 1: the times must increase";
    QTest::newRow("file: one row") << "file:%1/c.csv"
                                   << "t_ms,I_pA\n0,1\n"
                                   << "fewer than two rows";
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
