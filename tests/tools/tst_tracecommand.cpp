// The quillet-trace command line a run is written back as: read by the
// option parser it is the same run and the same picture, and a shell hands
// each of its words over unchanged.

#include "Presets.h"
#include "TestSuite.h"
#include "TraceCommand.h"

#include <QProcess>
#include <QTest>

#include <bit>

namespace {

// The fields of a run and its picture as one line, each number exactly.
QString Described(const TTraceOptions &o)
{
    auto number = [](const std::optional<double> &v) {
        return v ? QString::number(std::bit_cast<quint64>(*v), 16) : QStringLiteral("-");
    };
    QStringList f;
    f << (o.Preset ? QLatin1String(o.Preset->Name) : QStringLiteral("plain"));
    for (const auto &c : o.Constants)
        f << number(c);
    f << number(o.vpeak) << number(o.Current) << number(o.Outside) << number(o.V0) << number(o.U0) << number(o.Sweeps);
    f << QString::number(o.WindowLo.value_or(-1)) << QString::number(o.WindowHi.value_or(-1));
    f << QString::number(int(o.MethodOrDefault())) << QString::number(o.StepsPerMs.value_or(0));
    f << QString::number(std::bit_cast<quint64>(o.Tolerance), 16);
    const TFigureRequest &g = o.Figure;
    f << o.PlotFile
      << QStringLiteral("%1x%2").arg(g.Size.value_or(QSize()).width()).arg(g.Size.value_or(QSize()).height())
      << QString::number(int(g.View)) << QString::number(g.Panels.Bits) << QString::number(int(g.Format))
      << QString::number(std::bit_cast<quint64>(g.Scale), 16) << QString::number(std::bit_cast<quint64>(g.FontPt), 16)
      << (g.Title ? QLatin1Char('"') + *g.Title + QLatin1Char('"') : QStringLiteral("-")) << QString::number(g.Resets);
    for (double c : o.Currents)
        f << number(c);
    f << QString::number(o.BookBurst);
    f << QString::number(o.Csv) << QString::number(o.Spikes) << QString::number(o.Stats);
    f << (o.Fi ? QStringLiteral("%1:%2:%3/%4").arg(o.Fi->Lo).arg(o.Fi->Hi).arg(o.Fi->Step).arg(o.Fi->Points)
               : QStringLiteral("-"))
      << QString::number(o.Rheobase);
    return f.join(QLatin1Char(' '));
}

} // namespace

class TestTraceCommand : public QObject
{
    Q_OBJECT

private slots:
    void readsBackAsTheSameRun_data();
    void readsBackAsTheSameRun();
    void theShellKeepsEveryWord();
};

void TestTraceCommand::readsBackAsTheSameRun_data()
{
    QTest::addColumn<QStringList>("args"); // as a person would give them

    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("a preset's picture") << QStringList{"--preset", "CH", "--plot", "ch.png"};
    QTest::newRow("an f-I curve in thousandths, its picture")
        << QStringList{"--preset", "FS", "--fi", "-10.125:51.8:0.125", "--plot", "fi.png", "--size", "slides"};
    QTest::newRow("the rheobase of constants") << QStringList{"--k", "0.5", "--window", "0:1000", "--rheobase"};
    QTest::newRow("the burst mode, the phase plane")
        << QStringList{"--preset", "tc",  "--current", "-1200",  "--window", "0:120",  "--outside", "50",
                       "--T",      "770", "--plot",    "tc.svg", "--phase",  "--size", "800x600"};
    QTest::newRow("constants of no preset, a start, panels")
        << QStringList{"--k",       "0.69",  "--b",      "-10", "--v0",   "-0",        "--u0",     "12.5",
                       "--current", "90.25", "--sweeps", "3",   "--plot", "a b's.pdf", "--panels", "I,v,u"};
    QTest::newRow("the accurate method's step and tolerance, spikes")
        << QStringList{"--method", "exact", "--dt", "0.1", "--tol", "1e-12", "--vpeak", "30", "--spikes"};
    QTest::newRow("currents of a figure, its density, its text")
        << QStringList{"--preset", "RS", "--currents", "100,200.5", "--plot",      "s.png",
                       "--scale",  "2",  "--title",    "none",      "--font-size", "9.5"};
    QTest::newRow("the book's currents, the burst mode") << QStringList{"--preset", "IB", "--currents", "book"};
    QTest::newRow("the phase plane without resets, titled")
        << QStringList{"--preset", "TC", "--plot", "p.svg", "--phase", "--no-resets", "--title", "A cell's plane"};
    QTest::newRow("rows beside a picture")
        << QStringList{"--csv", "--plot", "x.png", "--method", "euler", "--dt", "0.25"};
}

void TestTraceCommand::readsBackAsTheSameRun()
{
    QFETCH(QStringList, args);
    QString error;
    const std::optional<TTraceOptions> given = ParseTraceOptions(args, error);
    QVERIFY2(given, qPrintable(error));
    const QStringList written = TraceArguments(*given);
    const std::optional<TTraceOptions> back = ParseTraceOptions(written, error);
    QVERIFY2(back, qPrintable(written.join(' ') + ": " + error));
    QCOMPARE(Described(*back), Described(*given));
}

// What sh makes of the command: the program, then each word as it was.
void TestTraceCommand::theShellKeepsEveryWord()
{
    const QStringList words{"printf", "%s\\n", "--plot", "it's a $HOME \"file\".png", "-1200", "0:120", "", "x\ty",
                            "ü.svg",  "a*b",   "~"};
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), ShellCommand(words)});
    QVERIFY(sh.waitForFinished());
    QCOMPARE(sh.exitCode(), 0);
    const QStringList said = QString::fromUtf8(sh.readAllStandardOutput()).split(QLatin1Char('\n'));
    QCOMPARE(said.mid(0, said.size() - 1), words.mid(2));
    QCOMPARE(ShellCommand({"quillet-trace", "--preset", "CH", "--plot", "quillet-CH.png"}),
             QStringLiteral("quillet-trace --preset CH --plot quillet-CH.png"));
}

QUILLET_TEST_MAIN(TestTraceCommand, void)
#include "tst_tracecommand.moc"
