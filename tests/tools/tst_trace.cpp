// End-to-end checks of the quillet-trace executable.

#include "Presets.h"
#include "SweepEngine.h"
#include "TestSuite.h"
#include "TraceRunner.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <charconv>
#include <cstring>
#include <optional>

namespace {

// Reads a whole field as a float the way a CSV reader in any locale would
// with a point separator; nullopt when it is not exactly one number.
std::optional<float> ReadFloat(const QByteArray &Field)
{
    float v = 0;
    // std::from_chars ignores the locale and takes neither leading spaces nor a plus sign, so a
    // field padded or written in another style is refused here instead of being read leniently.
    const auto [ptr, ec] = std::from_chars(Field.constData(), Field.constData() + Field.size(), v);
    // The pointer test rejects leftover text: "1.5x" parses as 1.5 and stops at the x, short of
    // the end. An empty field, or a number out of a float's range, is caught by the error code.
    if (ec != std::errc() || ptr != Field.constData() + Field.size())
        return std::nullopt;
    return v;
}

// Compares the representations rather than the values: 0 and -0 count as different, though ==
// calls them equal, and no tolerance is applied as QCOMPARE would do for floats.
bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// Qt Test calls the private slots as test functions, and a slot whose name ends in _data fills the
// table for the slot of the same name, so such a pair must be renamed together. The slots share no
// state: each starts the tool afresh and judges its exit code, stdout and stderr. The codes pinned
// here are 0 for a finished run, 2 for refused arguments, 3 for a solution that stopped early and
// 4 for output that could not be written.
class TestTrace : public QObject
{
    Q_OBJECT

private slots:
    void spikeListsOfTwoSweeps();
    void spikesAsCsv();
    void outputsOfOneRunIntoAFolder();
    void csvOfOneSweep();
    void optionsReachTheModel();
    void badInput_data();
    void badInput();
    void cellsOutsideTheScrollbars_data();
    void cellsOutsideTheScrollbars();
    void presetsConstantsPassBack();
    void fiTakesExactlyItsMostCurrents();
    void divergenceStopsAfterTheGoodRows();
    void help();
    void otherSpellings_data();
    void otherSpellings();
    void everyValueReadsBackExactly();
    void commaLocale();
    void failedWrites_data();
    void failedWrites();
    void divergingSweepKeepsItsSpikes();
    void tinyValuesReadAsZero();
};

// The neuron's state carries over from one sweep to the next: the first spike comes at 60 ms in
// sweep 1 but at 1 ms in sweep 2. A run that reset the model between sweeps would print the same
// list twice and fail.
void TestTrace::spikeListsOfTwoSweeps()
{
    const TRun r = Trace({"--sweeps", "2", "--spike-lines"});
    QCOMPARE(r.ExitCode, 0);
    QCOMPARE(r.Out,
             QByteArray("sweep 1: 60 148 236 325 411 497 586 675 764 853 941\n"
                        "sweep 2: 1 105 193 279 363 452 539 624 708 797 883 970\n"));
    QVERIFY(r.Err.isEmpty());
}

// A row per spike, the same times as the lines, the run's current (and a
// burst mode's step) named in its columns.
void TestTrace::spikesAsCsv()
{
    const TRun r = Trace({"--sweeps", "2", "--spikes"});
    QCOMPARE(r.ExitCode, 0);
    const QList<QByteArray> rows = r.Out.trimmed().split('\n');
    QCOMPARE(rows.front(), QByteArray("sweep,current_pA,step_pA,t_ms"));
    // One header, then the 11 spikes of sweep 1 and the 12 of sweep 2, as counted in
    // spikeListsOfTwoSweeps. Row 12 is therefore the first spike of the second sweep.
    QCOMPARE(rows.size(), 1 + 11 + 12);
    // The step column stays empty, but its comma remains, when the current has no preceding step.
    QCOMPARE(rows[1], QByteArray("1,90,,60"));
    QCOMPARE(rows[12], QByteArray("2,90,,1"));
    QCOMPARE(rows.back(), QByteArray("2,90,,970"));

    const TRun tc = Trace({"--preset", "TC", "--currents", "book", "--spikes"});
    QCOMPARE(tc.ExitCode, 0);
    const TRun lines = Trace({"--preset", "TC", "--currents", "book", "--spike-lines"});
    // The blocks of the lines, row for row: "current 50 pA after -1200 pA for 120 ms:" is step -1200.
    QList<QByteArray> expected;
    QByteArray current, step;
    // Rebuilds the CSV rows from the line format. A "current" line sets the two columns for the
    // spike lines below it, so the order of the lines matters.
    for (const QByteArray &line : lines.Out.trimmed().split('\n')) {
        if (line.startsWith("current ")) {
            const QList<QByteArray> words = line.split(' ');
            current = words[1];
            // Split at spaces, the example above gives 50 as word 1 and -1200 as word 4. A block
            // without " after " must clear the step, or it would inherit the one from the block
            // before.
            step = line.contains(" after ") ? words[4] : QByteArray();
            continue;
        }
        // Skips the colon and the space after it. A line with no spikes, such as "sweep 1:",
        // leaves an empty text, whose split yields one empty item; the isEmpty test below drops
        // it.
        for (const QByteArray &t : line.mid(line.indexOf(':') + 2).split(' '))
            if (!t.isEmpty())
                expected << "1," + current + "," + step + "," + t;
    }
    QList<QByteArray> got = tc.Out.trimmed().split('\n');
    got.removeFirst();
    QCOMPARE(got, expected);
    // Keeps the comparison from passing on two lists that are empty or nearly so.
    QVERIFY(expected.size() > 20);
}

// --out-dir writes the rows, spikes and statistics of one run, each as the
// output alone prints it; a folder that is not there is made, a file that
// cannot be written is said in one line before anything runs.
void TestTrace::outputsOfOneRunIntoAFolder()
{
    QTemporaryDir dir;
    const QStringList run{"--preset", "CH", "--sweeps", "2"};
    const TRun r = Trace(run + QStringList{"--csv", "--spikes", "--stats", "--out-dir", dir.path()});
    QCOMPARE(r.ExitCode, 0);
    // With --out-dir the results go to the files alone, so stdout has to stay empty.
    QVERIFY(r.Out.isEmpty() && r.Err.isEmpty());
    // A file that cannot be opened reads as "missing", which no real output equals, so the
    // comparison fails and shows the reason.
    auto read = [&](const char *name) {
        QFile f(dir.filePath(QLatin1String(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    };
    QCOMPARE(read("rows.csv"), Trace(run + QStringList{"--csv"}).Out);
    QCOMPARE(read("spikes.csv"), Trace(run + QStringList{"--spikes"}).Out);
    QCOMPARE(read("stats.csv"), Trace(run + QStringList{"--stats"}).Out);

    // Two levels are absent here, "new" and "folder", so the tool must create the whole path and
    // not just its last part.
    const TRun missing = Trace(run + QStringList{"--spikes", "--out-dir", dir.filePath("new/folder")});
    QCOMPARE(missing.ExitCode, 0);
    QFile made(dir.filePath("new/folder/spikes.csv"));
    QVERIFY(made.open(QIODevice::ReadOnly));
    QCOMPARE(made.readAll(), Trace(run + QStringList{"--spikes"}).Out);
    // A folder takes the name the statistics file needs. This blocks the write whoever runs the
    // test, while a read-only permission would not stop the root user.
    QVERIFY(QDir(dir.path()).mkpath("blocked/stats.csv"));
    const TRun blocked = Trace({"--stats", "--out-dir", dir.filePath("blocked")});
    QCOMPARE(blocked.ExitCode, 2);
    QVERIFY2(blocked.Err.startsWith("quillet-trace: --out-dir cannot write ") && blocked.Err.count('\n') == 1,
             blocked.Err.constData());
    QVERIFY(blocked.Err.contains("it is a folder"));
    // The folder is writable, so what is refused here is the combination of --fi with --out-dir.
    QCOMPARE(Trace({"--fi", "0:10:5", "--out-dir", dir.path()}).ExitCode, 2);
}

void TestTrace::csvOfOneSweep()
{
    const TRun r = Trace({});
    QCOMPARE(r.ExitCode, 0);
    const QList<QByteArray> lines = r.Out.split('\n');
    QCOMPARE(lines.size(), 1 + 1001 + 1); // header, ticks 0..1000, final newline
    QCOMPARE(lines[0], QByteArray("sweep,t_ms,I_pA,v_mV,u_pA,spike"));
    QCOMPARE(lines[1], QByteArray("1,0,1,-59.99,-0.0005998993,0"));
    QCOMPARE(lines[3].left(6), QByteArray("1,2,90")); // inside the window
    QCOMPARE(lines[61].left(5), QByteArray("1,60,"));
    // Tick 60 is the first spike time in spikeListsOfTwoSweeps. Its row carries the flag 1 and a v
    // of -50, so the spike has to be read from the last column and not from a peak in v.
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
    QCOMPARE(Trace({"--window", "500:500", "--spike-lines"}).Out, QByteArray("sweep 1:\n"));
    // No current inside the window either.
    QCOMPARE(Trace({"--current", "0", "--spike-lines"}).Out, QByteArray("sweep 1:\n"));
    // A short sweep has T + 1 rows.
    QCOMPARE(Trace({"--T", "10"}).Out.count('\n'), 1 + 11);
    // Negative values follow their option like any other.
    const TRun r = Trace({"--vr", "-70", "--c", "-65", "--T", "10"});
    QCOMPARE(r.ExitCode, 0);
    // With the default cell the first row has v = -59.99, as csvOfOneSweep checks; -61.39 shows
    // that the two negative values were taken as values and reached the model.
    QVERIFY(r.Out.split('\n')[1].startsWith("1,0,1,-61.39,"));
    // A preset's name in any case names it.
    const QByteArray rs = Trace({"--preset", "RS", "--spike-lines"}).Out;
    // The second half proves that the preset changes the run. Without it, a tool that ignored
    // --preset would pass the loop below as well.
    QVERIFY(rs.startsWith("sweep 1: ") && rs != Trace({"--spike-lines"}).Out);
    for (const char *name : {"rs", "Rs"})
        QCOMPARE(Trace({"--preset", name, "--spike-lines"}).Out, rs);
}

void TestTrace::badInput_data()
{
    // Each row pairs the arguments with a text the error line must contain. That may be just the
    // option's name or a whole sentence, where the wording itself is being held fixed. PLOTDIR in
    // an argument is a placeholder that badInput replaces with a real folder.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("mentions");

    QTest::newRow("unknown option") << QStringList{"--x", "1"} << "x";
    QTest::newRow("missing value") << QStringList{"--k"} << "k";
    QTest::newRow("not a number") << QStringList{"--k", "fast"} << "--k";
    QTest::newRow("trailing text") << QStringList{"--C", "10pF"} << "--C";
    // The model's own ranges: a capacitance, a gain and a rate above 0, an
    // increment of u of 0 or more, any finite potential or coupling.
    QTest::newRow("C zero") << QStringList{"--C", "0"} << "--C expects a number above 0, not '0'.";
    QTest::newRow("C negative") << QStringList{"--C", "-100"} << "--C";
    QTest::newRow("vr infinite") << QStringList{"--vr", "inf"} << "--vr expects any number, not 'inf'.";
    QTest::newRow("k zero") << QStringList{"--k", "0"} << "--k";
    QTest::newRow("a zero") << QStringList{"--a", "0"} << "--a";
    QTest::newRow("b nan") << QStringList{"--b", "nan"} << "--b";
    QTest::newRow("c infinite") << QStringList{"--c", "-inf"} << "--c";
    QTest::newRow("d negative") << QStringList{"--d", "-1"} << "--d expects a number of 0 or more, not '-1'.";
    QTest::newRow("T not whole") << QStringList{"--T", "500.5"} << "--T";
    QTest::newRow("T zero") << QStringList{"--T", "0"} << "--T expects a whole number from 1 to 600000";
    QTest::newRow("current below -2000") << QStringList{"--current", "-2000.5"} << "--current";
    QTest::newRow("current nan") << QStringList{"--current", "nan"} << "--current";
    QTest::newRow("window reversed") << QStringList{"--window", "600:500"} << "--window";
    QTest::newRow("window negative") << QStringList{"--window", "-1:500"} << "--window";
    QTest::newRow("window past the longest sweep") << QStringList{"--window", "1:600001"} << "--window";
    QTest::newRow("window one number") << QStringList{"--window", "500"} << "--window";
    QTest::newRow("sweeps zero") << QStringList{"--sweeps", "0"} << "--sweeps";
    QTest::newRow("sweeps too many") << QStringList{"--sweeps", "100001"} << "--sweeps";
    QTest::newRow("stray argument") << QStringList{"500"} << "500";
    // The second value is good by itself, so a parser that looks only at the last occurrence of an
    // option would accept this line.
    QTest::newRow("repeated, first bad") << QStringList{"--C", "abc", "--C", "5"} << "--C";
    QTest::newRow("repeated flag") << QStringList{"--spike-lines", "--spike-lines"} << "--spike-lines";
    QTest::newRow("two signs") << QStringList{"--current", "+-60"} << "--current";
    QTest::newRow("sign in window") << QStringList{"--window", "+-1:5"} << "--window";
    // 1e400 overflows a double and is refused, while 1e-400 underflows and must be taken as zero,
    // as tinyValuesReadAsZero checks.
    QTest::newRow("too large for a double") << QStringList{"--current", "1e400"} << "--current";
    QTest::newRow("hexadecimal") << QStringList{"--C", "0x10"} << "--C";
    // The message must show the line break as a backslash and an n. Printed raw, it would split
    // the error over two lines and break the one-line rule that badInput counts.
    QTest::newRow("newline in value") << QStringList{"--C", "5\n6"} << "'5\\n6'";
    QTest::newRow("newline in option") << QStringList{"--a\nb"} << "a\\nb";
    // A Qt GUI application object removes -platform from the arguments it is given, so the tool's
    // own check has to see the arguments in a form that still contains it.
    QTest::newRow("Qt's own option") << QStringList{"-platform", "offscreen"} << "platform";
    QTest::newRow("unknown preset") << QStringList{"--preset", "LS"} << "--preset";
    QTest::newRow("vpeak infinite") << QStringList{"--vpeak", "inf"} << "--vpeak";
    QTest::newRow("current past 2000") << QStringList{"--current", "2000.5"} << "--current";
    QTest::newRow("fi with two numbers") << QStringList{"--fi", "0:100"} << "--fi";
    QTest::newRow("fi reversed") << QStringList{"--fi", "100:0:1"} << "--fi";
    QTest::newRow("fi step zero") << QStringList{"--fi", "0:100:0"} << "--fi";
    QTest::newRow("fi past 2000 pA") << QStringList{"--fi", "0:2001:1"} << "--fi";
    // From 0 to 1000 in steps of 0.5 makes 2001 currents. The next two ranges have 1001 each,
    // since both ends count: 1000 / 1 + 1 and 100 / 0.1 + 1. The matching ranges of exactly 1000
    // are accepted in fiTakesExactlyItsMostCurrents.
    QTest::newRow("fi too many currents") << QStringList{"--fi", "0:1000:0.5"} << "--fi";
    QTest::newRow("fi one current past the most") << QStringList{"--fi", "0:1000:1"} << "at most 1000 currents";
    QTest::newRow("fi one past the most, in decimals") << QStringList{"--fi", "-50:50:0.1"} << "--fi";
    QTest::newRow("stimulus with fi") << QStringList{"--stimulus", "step:0:10:5", "--fi", "0:10:1"}
                                      << "--stimulus sets the whole current";
    QTest::newRow("fi with a current") << QStringList{"--fi", "0:100:1", "--current", "5"} << "--current";
    QTest::newRow("spikes and stats") << QStringList{"--spike-lines", "--stats"} << "--stats";
    QTest::newRow("stats and fi") << QStringList{"--stats", "--fi", "0:10:1"} << "--fi";
    QTest::newRow("plot of another kind") << QStringList{"--plot", "PLOTDIR/sweep.jpg"} << "--plot";
    QTest::newRow("plot without an extension") << QStringList{"--plot", "PLOTDIR/sweep"} << "--plot";
    QTest::newRow("plot into a missing folder") << QStringList{"--plot", "PLOTDIR/no/such/sweep.png"} << "--plot";
    QTest::newRow("size without plot") << QStringList{"--size", "800x600"} << "--size";
    QTest::newRow("size malformed") << QStringList{"--plot", "PLOTDIR/p.png", "--size", "800*600"} << "--size";
    QTest::newRow("size too small") << QStringList{"--plot", "PLOTDIR/p.png", "--size", "100x100"} << "--size";
    QTest::newRow("phase without plot") << QStringList{"--phase"} << "--phase";
    QTest::newRow("phase with fi") << QStringList{"--phase", "--fi", "0:10:1", "--plot", "PLOTDIR/p.png"} << "--phase";
    QTest::newRow("repeated preset") << QStringList{"--preset", "RS", "--preset", "IB"} << "--preset";

    // The cell types' options.
    QTest::newRow("dt not dividing 1 ms") << QStringList{"--dt", "0.3"} << "--dt";
    QTest::newRow("dt past 1 ms") << QStringList{"--dt", "2"} << "--dt";
    // 0.005 divides 1 ms evenly, into 200 steps, so it is the lower limit that refuses it and not
    // the division rule.
    QTest::newRow("dt below 0.01") << QStringList{"--dt", "0.005"} << "--dt";
    // 0.125 would also divide 1 ms evenly, into 8 steps, and lies between the limits; the number
    // of decimals is what rules it out.
    QTest::newRow("dt with three decimals") << QStringList{"--dt", "0.125"} << "--dt";
    QTest::newRow("dt zero") << QStringList{"--dt", "0"} << "--dt";
    QTest::newRow("dt negative") << QStringList{"--dt", "-0.25"} << "--dt";
    QTest::newRow("dt not a number") << QStringList{"--dt", "quarter"} << "--dt";
    QTest::newRow("unknown method") << QStringList{"--method", "rk4"} << "--method";
    // Method names are matched in their exact case, unlike preset names, which
    // optionsReachTheModel accepts in any case.
    QTest::newRow("method in capitals") << QStringList{"--method", "Euler"} << "--method";
    QTest::newRow("unknown burst rule") << QStringList{"--bursts", "legendy"} << "--bursts";
    QTest::newRow("current at -2001") << QStringList{"--current", "-2001"} << "--current";
    QTest::newRow("outside past 2000") << QStringList{"--outside", "3000"} << "--outside";
    QTest::newRow("outside not a number") << QStringList{"--outside", "off"} << "--outside";
    QTest::newRow("v0 not a number") << QStringList{"--v0", "rest"} << "--v0";
    QTest::newRow("v0 nan") << QStringList{"--v0", "nan"} << "--v0";
    QTest::newRow("v0 too high") << QStringList{"--v0", "150"} << "--v0";
    QTest::newRow("u0 out of range") << QStringList{"--u0", "-2500"} << "--u0";
    QTest::newRow("window LO > HI") << QStringList{"--window", "120:0"} << "--window";
    QTest::newRow("fi below -2000") << QStringList{"--fi", "-2001:0:1"} << "--fi";
    // This range holds only 11 currents within the limits, so the refusal is due to the decimals
    // and not to the count.
    QTest::newRow("fi with four decimals") << QStringList{"--fi", "0:0.001:0.0001"} << "--fi";
    QTest::newRow("tol past 1e-3") << QStringList{"--method", "exact", "--tol", "1e-2"} << "--tol";
    QTest::newRow("tol not a number") << QStringList{"--preset", "RS", "--tol", "fine"} << "--tol";
    QTest::newRow("tol with a stepped method") << QStringList{"--tol", "1e-8"} << "--tol";
    // A preset runs the accurate method unless told otherwise, as help checks. Naming euler
    // replaces that method, and --tol then has nothing to act on.
    QTest::newRow("tol with a preset's euler")
        << QStringList{"--preset", "RS", "--method", "euler", "--tol", "1e-8"} << "--tol";
    QTest::newRow("rheobase with a current") << QStringList{"--rheobase", "--current", "60"} << "--rheobase";
    QTest::newRow("rheobase and stats") << QStringList{"--rheobase", "--stats"} << "--rheobase";
    QTest::newRow("rheobase with plot") << QStringList{"--rheobase", "--plot", "PLOTDIR/p.png"} << "--plot";

    // The figures' options.
    const QString png = QStringLiteral("PLOTDIR/p.png");
    QTest::newRow("panels unknown") << QStringList{"--plot", png, "--panels", "v,x"} << "--panels";
    QTest::newRow("panels repeated") << QStringList{"--plot", png, "--panels", "v,v"} << "--panels";
    QTest::newRow("panels empty") << QStringList{"--plot", png, "--panels", ""} << "--panels";
    // Panel names are case-sensitive: the lower-case i is refused even next to a valid v.
    QTest::newRow("panels in lower case i") << QStringList{"--plot", png, "--panels", "v,i"} << "--panels";
    QTest::newRow("panels without plot") << QStringList{"--panels", "v"} << "--panels";
    QTest::newRow("panels with phase") << QStringList{"--plot", png, "--phase", "--panels", "v"} << "--panels";
    QTest::newRow("panels with currents")
        << QStringList{"--plot", png, "--currents", "60", "--panels", "v"} << "--panels";
    QTest::newRow("currents nine") << QStringList{"--plot", png, "--currents", "1,2,3,4,5,6,7,8,9"} << "--currents";
    QTest::newRow("currents past 2000") << QStringList{"--plot", png, "--currents", "60,2001"} << "--currents";
    // The empty item between two commas is an error; it is neither skipped nor read as 0.
    QTest::newRow("currents not numbers") << QStringList{"--plot", png, "--currents", "60,,70"} << "--currents";
    // "book" needs a preset to take its currents from. With --preset TC the same word is accepted,
    // as spikesAsCsv shows.
    QTest::newRow("currents book without a preset") << QStringList{"--plot", png, "--currents", "book"} << "--currents";
    QTest::newRow("currents with current")
        << QStringList{"--plot", png, "--currents", "60", "--current", "5"} << "--current";
    QTest::newRow("currents with fi") << QStringList{"--plot", png, "--currents", "60", "--fi", "0:10:1"} << "--fi";
    QTest::newRow("currents with phase") << QStringList{"--plot", png, "--currents", "60", "--phase"} << "phase";
    QTest::newRow("scale zero") << QStringList{"--plot", png, "--scale", "0"} << "--scale";
    QTest::newRow("scale five") << QStringList{"--plot", png, "--scale", "5"} << "--scale";
    QTest::newRow("scale a word") << QStringList{"--plot", png, "--scale", "two"} << "--scale";
    QTest::newRow("scale of an SVG") << QStringList{"--plot", "PLOTDIR/p.svg", "--scale", "2"} << "--scale";
    QTest::newRow("scale without plot") << QStringList{"--scale", "2"} << "--scale";
    // The limit applies to the scaled picture: 3000 x 3 = 9000 pixels wide is past 8000, although
    // the size as given is below it.
    QTest::newRow("scale past 8000 pixels")
        << QStringList{"--plot", png, "--size", "3000x300", "--scale", "3"} << "--scale";
    QTest::newRow("no-resets without phase") << QStringList{"--plot", png, "--no-resets"} << "--no-resets";
    QTest::newRow("title without plot") << QStringList{"--title", "Fig. 3"} << "--title";
    QTest::newRow("font-size without plot") << QStringList{"--font-size", "8"} << "--font-size";
    QTest::newRow("font-size below 4 pt") << QStringList{"--plot", png, "--font-size", "3.5"} << "--font-size";
    QTest::newRow("font-size past 48 pt") << QStringList{"--plot", png, "--font-size", "49"} << "--font-size";
    QTest::newRow("font-size a word") << QStringList{"--plot", png, "--font-size", "small"} << "--font-size";
}

// Refused before anything runs: exit code 2, one line that names the
// option, nothing printed and no file written (PLOTDIR is an empty folder).
void TestTrace::badInput()
{
    QFETCH(QStringList, args);
    QFETCH(QString, mentions);

    // The function runs once per table row, so every row gets its own empty folder, and a file
    // left in it can only come from that row's arguments.
    QTemporaryDir dir;
    for (QString &a : args)
        a.replace(QStringLiteral("PLOTDIR"), dir.path());
    const TRun r = NoDisplay(args);
    QCOMPARE(r.ExitCode, 2);
    QVERIFY(r.Out.isEmpty());
    const QString err = QString::fromUtf8(r.Err);
    // Counting line breaks also catches a usage text or a second message printed after the error.
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
    QVERIFY2(err.startsWith(QStringLiteral("quillet-trace: ")) && err.contains(mentions), qPrintable(err));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

void TestTrace::divergenceStopsAfterTheGoodRows()
{
    const TRun r = Trace({"--C", "1", "--b", "-10"});
    QCOMPARE(r.ExitCode, 3);
    const QList<QByteArray> lines = r.Out.trimmed().split('\n');
    // The count includes the header. A full sweep would give 1002 lines, so the upper bound shows
    // that the run stopped early, and the lower one that the good rows before the stop were still
    // printed.
    QVERIFY(lines.size() > 300 && lines.size() < 420);
    // The rows are complete and every value in them is finite.
    for (const QByteArray &line : lines.mid(1)) {
        const QList<QByteArray> f = line.split(',');
        QCOMPARE(f.size(), 6);
        for (const QByteArray &x : f)
            QVERIFY2(!x.contains("inf") && !x.contains("nan"), line.constData());
    }
    const QString err = QString::fromUtf8(r.Err);
    // Rows are 1 ms apart here, so the message must name the tick right after the last printed
    // row: if that row were t = 300, the message would have to say 301. A gap between the two
    // would mean that a good row was lost or the time misreported.
    const int lastGood = lines.constLast().split(',')[1].toInt();
    QVERIFY2(err.contains(QStringLiteral("diverged in sweep 1 at t = %1 ms").arg(lastGood + 1)), qPrintable(err));
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
}

// The model takes every cell it is defined for, not only those the
// window's scrollbars reach: each of these runs and fires, and the value
// given is the one that ran (it changes the spike times).
void TestTrace::cellsOutsideTheScrollbars_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("d 0 (FS's)") << QStringList{"--d", "0"};
    QTest::newRow("b 15 (TC's)") << QStringList{"--b", "15", "--current", "400"};
    QTest::newRow("C 250") << QStringList{"--C", "250"};
    QTest::newRow("a 0.005") << QStringList{"--a", "0.005"};
    QTest::newRow("k 2.5") << QStringList{"--k", "2.5", "--current", "400"};
    // The threshold and the reset value move down together with vr, which keeps the resting
    // potential below the threshold.
    QTest::newRow("vr -130") << QStringList{"--vr", "-130", "--vt", "-90", "--c", "-120"};
    QTest::newRow("vpeak 120") << QStringList{"--vpeak", "120"};
}

void TestTrace::cellsOutsideTheScrollbars()
{
    QFETCH(QStringList, args);
    const TRun plain = Trace({"--spikes"});
    const TRun r = Trace(args + QStringList{"--spikes"});
    QCOMPARE(r.ExitCode, 0);
    QVERIFY2(r.Err.isEmpty(), r.Err.constData());
    QVERIFY2(r.Out.count('\n') > 1, r.Out.constData()); // a header and at least one spike
    // A value that was accepted but then clamped or ignored could leave the default run unchanged,
    // with exit code 0 and plausible spikes; comparing with the plain run exposes that.
    QVERIFY(r.Out != plain.Out);
}

// An f-I curve takes exactly its most currents: a row for each of them.
void TestTrace::fiTakesExactlyItsMostCurrents()
{
    const struct
    {
        // Both ends count towards the 1000: 999 / 1 + 1 for the first curve and 99.9 / 0.1 + 1 for
        // the second.
        const char *Range, *First, *Last;
    } curves[] = {{"0:999:1", "0", "999"}, {"-50:49.9:0.1", "-50", "49.9"}};
    for (const auto &c : curves) {
        // The sweeps last only 20 ms because each curve takes a thousand currents, and only the
        // rows are checked, not the firing.
        const TRun r = Trace({"--T", "20", "--fi", c.Range});
        QVERIFY2(r.ExitCode == 0, r.Err.constData());
        const QList<QByteArray> rows = r.Out.trimmed().split('\n');
        QCOMPARE(rows.size(), 1 + 1000);
        QVERIFY(rows.front().startsWith("current_pA,"));
        QCOMPARE(rows[1].split(',').front(), QByteArray(c.First));
        // Compared as text, so a current reached by adding up rounded steps of 0.1 would show here
        // if its error appeared in the printed digits, for example as 49.900002.
        QCOMPARE(rows.back().split(',').front(), QByteArray(c.Last));
    }
}

// Every preset's own constants and cutoff, given back as options, make the
// same run as the preset itself: no published cell is refused.
void TestTrace::presetsConstantsPassBack()
{
    // The order must match the index that TPreset::Constant takes. Reordering one without the
    // other would pass values under the wrong options. The cutoff vpeak is not in this list and is
    // added after the loop.
    static const char *const names[] = {"C", "vr", "vt", "k", "a", "b", "c", "d", "T"};
    for (const TPreset &p : Presets) {
        QStringList args{"--preset", QLatin1String(p.Name)};
        const TRun preset = Trace(args + QStringList{"--spikes"});
        QCOMPARE(preset.ExitCode, 0);
        for (std::size_t i = 0; i < std::size(names); ++i) {
            char text[32];
            // Without a format or precision, std::to_chars writes the shortest text that reads
            // back to the same value, so nothing is lost on the way through the command line. It
            // adds no terminating zero, which is why the length is taken from the returned
            // pointer.
            const auto end = std::to_chars(text, text + sizeof text, p.Constant(i)).ptr;
            args << QStringLiteral("--%1").arg(QLatin1String(names[i])) << QString::fromLatin1(text, int(end - text));
        }
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, p.Constants.vpeak).ptr;
        args << QStringLiteral("--vpeak") << QString::fromLatin1(text, int(end - text));
        const TRun back = Trace(args + QStringList{"--spikes"});
        // The preset's name opens the failure message, since the loop would not otherwise say
        // which cell was refused.
        QVERIFY2(back.ExitCode == 0, qPrintable(p.Name + QStringLiteral(": ") + QString::fromUtf8(back.Err)));
        QCOMPARE(back.Out, preset.Out);
    }
}

// The defaults --help states are the ones a run uses: given explicitly they
// change nothing, and a picture without --size has the size it names.
void TestTrace::help()
{
    const TRun r = Trace({"--help"});
    QCOMPARE(r.ExitCode, 0);
    QVERIFY(r.Out.contains("--window LO:HI"));
    const QString help = QString::fromUtf8(r.Out);

    // The list ends at a point followed by a line break. A point followed by a digit belongs to a
    // number, so an item such as "k 0.7" does not cut the match short.
    const QRegularExpressionMatch defaults = QRegularExpression("\\nDefaults: ([^.]*(\\.\\d[^.]*)*)\\.\\n").match(help);
    QVERIFY2(defaults.hasMatch(), qPrintable(help));
    QStringList given;
    // The list may wrap over several lines of the help; simplified() turns each break into one
    // space before the split at ", ".
    for (const QString &d : defaults.captured(1).simplified().split(QStringLiteral(", "))) {
        // An item is a name and a value, so "T 1000" becomes the arguments "--T" and "1000". Any
        // further word in an item fails the size check instead of producing odd arguments.
        const QStringList nameValue = d.split(' ');
        QCOMPARE(nameValue.size(), 2);
        given << "--" + nameValue[0] << nameValue[1];
    }
    // The lookups below rely on this loop: indexOf gives -1 for an option that is not listed, and
    // -1 + 1 would quietly pick the first entry.
    for (const char *option : {"--C", "--T", "--vpeak", "--current", "--window", "--sweeps"})
        QVERIFY2(given.contains(QLatin1String(option)), option);
    const TRun asStated = Trace(given + QStringList{"--spike-lines"});
    QCOMPARE(asStated.ExitCode, 0);
    QCOMPARE(asStated.Out, Trace({"--spike-lines"}).Out);
    QVERIFY(help.contains(QStringLiteral("; default %1)").arg(given[given.indexOf("--vpeak") + 1])));
    QVERIFY(help.simplified().contains(
        QStringLiteral("default %1, a preset's 0:T)").arg(given[given.indexOf("--window") + 1])));
    // A preset's protocol and method as stated: window 0:T, 0 pA outside, the
    // accurate method with rows every 0.25 ms.
    QVERIFY(
        help.simplified().contains(QStringLiteral("(window 0:T) with 0 pA outside, and it runs the accurate method")));
    const struct
    {
        QStringList Preset;
        int T; // the sweep's length: the preset's, or as given
    } presets[] = {{{"--preset", "CH"}, 210}, {{"--preset", "RS", "--T", "100"}, 100}};
    for (const auto &p : presets) {
        const TRun asPreset = Trace(p.Preset);
        QCOMPARE(asPreset.ExitCode, 0);
        // For CH this is 1 + 840 + 1 = 842 lines, and for RS shortened to 100 ms it is 1 + 400 + 1
        // = 402.
        QCOMPARE(asPreset.Out.count('\n'), 1 + 4 * p.T + 1); // the header, a row every 0.25 ms from 0 to T
        // The window ends at the length actually run, so for RS with --T 100 it is 0:100 and not
        // the preset's own length.
        const QStringList stated{
            "--window", QStringLiteral("0:%1").arg(p.T), "--outside", "0", "--method", "exact", "--dt", "0.25"};
        QCOMPARE(Trace(p.Preset + stated).Out, asPreset.Out);
    }

    // Captures four numbers: the default picture's width and height, then those of a PDF.
    // Rewording this help entry means changing the pattern too.
    const QRegularExpressionMatch size =
        QRegularExpression("--size WxH\\|NAME [^(]*\\(default (\\d+)x(\\d+)[^;]*; a PDF's (\\d+)x(\\d+)")
            .match(help.simplified());
    QVERIFY(size.hasMatch());
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("p.png"));
    QCOMPARE(Trace({"--spike-lines", "--plot", picture}).ExitCode, 0);
    QFile png(picture);
    QVERIFY(png.open(QIODevice::ReadOnly));
    // A PNG starts with 8 signature bytes, then the 4-byte length and 4-byte type of its first
    // chunk, IHDR. The width therefore sits at byte 16 and the height at byte 20, both big-endian.
    const QByteArray header = png.read(24); // the signature, then IHDR: width and height
    QCOMPARE(qFromBigEndian<quint32>(header.constData() + 16), size.captured(1).toUInt());
    QCOMPARE(qFromBigEndian<quint32>(header.constData() + 20), size.captured(2).toUInt());
    // A PDF's page as stated: a journal's double column.
    const QString page = dir.filePath(QStringLiteral("p.pdf"));
    QCOMPARE(Trace({"--plot", page}).ExitCode, 0);
    QProcess info;
    // pdfinfo is a separate program and must be installed: if it cannot start, waitForFinished
    // returns false and the test fails.
    info.start(QStringLiteral("pdfinfo"), {page});
    QVERIFY(info.waitForFinished(30000));
    QVERIFY(info.readAllStandardOutput().contains(
        QStringLiteral("Page size:       %1 x %2 pts").arg(size.captured(3), size.captured(4)).toUtf8()));

    // The window's bound as stated is the one kept.
    const QRegularExpressionMatch bound = QRegularExpression("0 <= LO <= HI <= (\\d+);").match(help.simplified());
    QVERIFY(bound.hasMatch());
    // The upper end may lie far beyond a sweep of only 10 ms and is still accepted, so the bound
    // is a fixed one and does not follow --T. One more than it must be refused.
    const int most = bound.captured(1).toInt();
    QCOMPARE(Trace({"--window", QStringLiteral("1:%1").arg(most), "--T", "10", "--spike-lines"}).ExitCode, 0);
    QCOMPARE(Trace({"--window", QStringLiteral("1:%1").arg(most + 1), "--T", "10", "--spike-lines"}).ExitCode, 2);
}

// Short forms of the options every program has, and a preset's name in any
// case, do what the long form does.
void TestTrace::otherSpellings_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("same"); // as these

    QTest::newRow("-h") << QStringList{"-h"} << QStringList{"--help"};
    QTest::newRow("-V") << QStringList{"-V"} << QStringList{"--version"};
    QTest::newRow("a preset in lower case")
        << QStringList{"--preset", "rs", "--spike-lines"} << QStringList{"--preset", "RS", "--spike-lines"};
    QTest::newRow("a preset in mixed case")
        << QStringList{"--preset", "Rtn", "--stats"} << QStringList{"--preset", "RTN", "--stats"};
}

void TestTrace::otherSpellings()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, same);

    const TRun r = Trace(args);
    QCOMPARE(r.ExitCode, 0);
    QVERIFY2(r.Err.isEmpty(), r.Err.constData());
    // Guards the comparison below, which two empty outputs would satisfy.
    QVERIFY(!r.Out.isEmpty());
    QCOMPARE(r.Out, Trace(same).Out);
}

void TestTrace::everyValueReadsBackExactly()
{
    // Two sweeps with a short window, compared bit for bit with the engine.
    const TRun r = Trace({"--sweeps", "2", "--window", "100:600", "--current", "77.25"});
    QCOMPARE(r.ExitCode, 0);
    // The engine runs inside the test with the same window and current as the tool. 77.25 has an
    // exact binary form, so both start from the same single.
    TSweepEngine e;
    e.StartUp(77.25f);
    e.Start();
    // Drops the header and the empty item after the final newline, leaving ticks 0 to 1000 of both
    // sweeps.
    const QList<QByteArray> lines = r.Out.split('\n').mid(1, 2 * 1001);
    QCOMPARE(lines.size(), 2 * 1001);
    for (const QByteArray &line : lines) {
        TTickResult t = e.Tick(100, 600, 77.25f);
        // Rows and ticks are paired by position. After t = 1000 of sweep 1 the engine returns a
        // tick that only ends the sweep, so a second call is needed to reach t = 0 of sweep 2;
        // otherwise every later row would be compared with the wrong tick.
        if (t.SweepEnd)
            t = e.Tick(100, 600, 77.25f); // the wrap tick prints no row
        const QList<QByteArray> f = line.split(',');
        QCOMPARE(f.size(), 6);
        QCOMPARE(f[1].toDouble(), t.DataCnt);
        // In the order of columns 2 to 4: I, v and u. The engine has to be read before the next
        // Tick, which moves the model on.
        const float expected[] = {t.I, e.Model.LastV, e.Model.LastU};
        for (int i = 0; i < 3; ++i) {
            const std::optional<float> v = ReadFloat(f[2 + i]);
            QVERIFY2(v && SameBits(*v, expected[i]), line.constData());
        }
        QCOMPARE(f[5], QByteArray(t.Spiked ? "1" : "0"));
    }
}

void TestTrace::commaLocale()
{
    // A German locale of our own, built with the test: a fresh machine has none.
    auto german = [](QProcess &p) {
        // Starts from the full environment, because a process given only these two variables would
        // lose PATH and the rest. LOCPATH tells glibc where to look for locales, and LC_ALL
        // overrides any other locale setting.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LOCPATH", QUILLET_LOCPATH);
        env.insert("LC_ALL", "de_DE.UTF-8");
        p.setProcessEnvironment(env);
    };
    // If the locale cannot be loaded, programs stay in the C locale with its point, and all the
    // comparisons below would pass without testing anything. Asking the system's locale command
    // first rules that out.
    QProcess check;
    german(check);
    check.start(QStringLiteral("locale"), {"decimal_point"});
    QVERIFY(check.waitForFinished());
    QCOMPARE(check.readAllStandardOutput().trimmed(), QByteArray(",")); // the locale is really in force

    // The current has a fraction so that a decimal separator is sure to be printed.
    const TRun csv = Trace({"--T", "100", "--current", "42.5"}, german);
    QCOMPARE(csv.ExitCode, 0);
    QCOMPARE(csv.Out, Trace({"--T", "100", "--current", "42.5"}).Out);
    // Six columns need five commas; a number written as 42,5 would add a sixth.
    for (const QByteArray &line : csv.Out.trimmed().split('\n'))
        QCOMPARE(line.count(','), 5);
    QCOMPARE(Trace({"--spike-lines", "--k", "0.75"}, german).Out, Trace({"--spike-lines", "--k", "0.75"}).Out);

    // A picture moves the tool to the user's locale: a message still writes
    // its numbers with a point.
    QTemporaryDir dir;
    // Two different ways for a run to stop, a divergence and a solution that cannot be continued,
    // each with a message that contains a fraction.
    const struct
    {
        QStringList Args;
        const char *Said;
    } stopped[] = {
        {{"--C", "1", "--b", "-10", "--currents", "50.125", "--stats"}, "diverged at 50.125 pA in sweep 1 at t = "},
        {{"--preset", "RS", "--c", "35", "--spikes"}, "no solution past sweep 1, t = 57.4"},
    };
    for (const auto &s : stopped) {
        const QStringList args = s.Args + QStringList{"--plot", dir.filePath("d.png")};
        const TRun there = Trace(args, german);
        QCOMPARE(there.ExitCode, 3);
        QVERIFY2(there.Err.contains(s.Said), there.Err.constData());
        // The same arguments, folder included, are run without the German settings, so the two
        // messages must agree byte for byte.
        QCOMPARE(there.Err, Trace(args).Err);
    }
}

void TestTrace::failedWrites_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("closed"); // stdout closed rather than a full disk

    QTest::newRow("CSV to a full disk") << QStringList{} << false;
    // The output is one short line, so a write error may not show until buffered text is flushed;
    // it must still lead to exit code 4.
    QTest::newRow("spikes to a full disk") << QStringList{"--spike-lines"} << false;
    QTest::newRow("help to a full disk") << QStringList{"--help"} << false;
    // Alone, this run ends with code 3, as divergenceStopsAfterTheGoodRows shows. Here 4 is
    // expected: the failed write outranks the divergence, and only one message is printed.
    QTest::newRow("diverging run to a full disk") << QStringList{"--C", "1", "--b", "-10"} << false;
    QTest::newRow("CSV to a closed output") << QStringList{"--sweeps", "3"} << true;
    QTest::newRow("help to a closed output") << QStringList{"--help"} << true;
}

void TestTrace::failedWrites()
{
    QFETCH(QStringList, args);
    QFETCH(bool, closed);

    TRun r;
    if (closed) {
        QProcess p;
        // With sh -c, the first argument after the script becomes $0 and the others $@, so paths
        // and options need no quoting. ">&-" closes stdout, and exec replaces the shell with the
        // tool, whose exit code is then the one the test sees.
        p.start(QStringLiteral("/bin/sh"), QStringList{"-c", "exec \"$0\" \"$@\" >&-", QUILLET_TRACE} + args);
        QVERIFY(p.waitForFinished(60000));
        // A crash is recorded as -1, so that its signal number cannot be mistaken for the expected
        // exit code.
        r = {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, {}, p.readAllStandardError()};
    } else {
        // /dev/full can be opened like any file, but writing to it fails as on a disk with no
        // space left.
        r = Trace(args, [](QProcess &p) { p.setStandardOutputFile(QStringLiteral("/dev/full")); });
    }
    QCOMPARE(r.ExitCode, 4);
    const QString err = QString::fromUtf8(r.Err);
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
    QVERIFY2(err.contains(QStringLiteral("cannot write the output")), qPrintable(err));
    QVERIFY2(!err.contains(QStringLiteral("written;")), qPrintable(err)); // no claim that rows were written
}

void TestTrace::divergingSweepKeepsItsSpikes()
{
    const TRun r = Trace({"--C", "1", "--b", "-10", "--spike-lines"});
    QCOMPARE(r.ExitCode, 3);
    // The list is cut short by the divergence, yet its line must still be closed with a newline.
    QVERIFY(r.Out.startsWith("sweep 1: 2 4 6 7 ") && r.Out.endsWith("\n"));
    QCOMPARE(r.Out.count('\n'), 1);
    // The first two words are "sweep" and "1:", so the times begin at the third.
    const QList<QByteArray> times = r.Out.trimmed().split(' ').mid(2);
    QCOMPARE(times.size(), 353);
    // The same spikes as the CSV rows of the good steps.
    const TRun csv = Trace({"--C", "1", "--b", "-10"});
    // The pattern matches only rows whose last column, the spike flag, is 1; the header ends in a
    // word and is not counted.
    QCOMPARE(csv.Out.count(",1\n"), 353);
    QVERIFY(times.constLast().toInt() < 359);
}

void TestTrace::tinyValuesReadAsZero()
{
    // Too small for a single (or a double): zero, which the range allows.
    for (const char *tiny : {"1e-46", "1e-400", "-0.0e-9999"}) {
        // 1e-46 is less than half the smallest single, and 1e-400 is below the smallest double.
        // Many number parsers report such underflow as out of range, just like overflow, so the
        // tool has to tell the two apart.
        const TRun r = Trace({"--current", tiny, "--spike-lines"});
        QCOMPARE(r.ExitCode, 0);
        // The same empty list as for --current 0 in optionsReachTheModel.
        QCOMPARE(r.Out, QByteArray("sweep 1:\n"));
    }
}

// The test needs no GUI application object, because the pictures are drawn in the tool's own
// process. The moc include that follows is required since the Q_OBJECT class is declared in this
// source and not in a header.
QUILLET_TEST_MAIN(TestTrace, QCoreApplication)
#include "tst_trace.moc"
