/*
 * Runs the real main window in process and compares what a person would see or do with fixed
 * expectations. A test builds a fresh TProgram, acts on it through clicks, keys or direct setters,
 * and then reads back the model, the chart, the read-outs and the buttons. Simulated time comes
 * mostly from Tick, which calls the timer's slot directly, so a test can place the sweep at an
 * exact position. The application object and the hint policy outlive the single tests, so they
 * have to exist before the first window is built.
 */
#include "ConstantsTable.h"
#include "FontSubstitutes.h"
#include "ProgramFixture.h"
#include "HintPolicy.h"
#include "LayerChart.h"
#include "MkRangeSlider.h"
#include "NumLabel.h"
#include "QuilletApplication.h"
#include "QuilletVersion.h"
#include "RollOut.h"
#include "ValueSlider.h"
#include "uAbout.h"
#include "uQuillet.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QElapsedTimer>
#include <QToolTip>
#include <QHelpEvent>

#include <bit>
#include <cmath>

namespace {

// The run-control state as one string: timer, then each button as
// enabled/disabled and its caption.
QString RunState(const TProgram &p)
{
    // Captions are part of the string because the same button changes its words: a state differs
    // by "on Start" and "on ReStart" as much as by on and off.
    auto button = [&](const char *name) {
        const QPushButton *b = p.Button(name);
        return QStringLiteral("%1 %2").arg(b->isEnabled() ? "on" : "off", b->text());
    };
    return QStringLiteral("%1 | %2 | %3 | %4")
        .arg(p.Timer() ? "ticking" : "idle", button("btnStart"), button("btnStop"), button("btnResume"));
}

// Visibility of layers 1..4 and of the scales 1X 1Y 2X 2Y 3X 3Y 4X 4Y.
QString Views(const TProgram &p)
{
    // Builds for example "1100 11110000": layers 1 and 2 shown, then the pairs 1X1Y and 2X2Y shown
    // and the pairs of layers 3 and 4 hidden.
    TLayerChart &c = p.Chart();
    QString s;
    for (int l = 1; l <= 4; ++l)
        s += c.LayerVisible(l) ? '1' : '0';
    s += ' ';
    // The QString around the first operand makes + join text; two plain character literals could
    // not be added.
    for (int l = 1; l <= 4; ++l)
        s += QString(c.ScaleX(l).Visible() ? "1" : "0") + (c.ScaleY(l).Visible() ? "1" : "0");
    return s;
}

} // namespace

// Qt Test runs the private slots as test functions; a slot ending in _data fills the table for the
// slot of the same name, which then runs once per row. Each row builds its own window, so rows
// don't inherit clicks or scrollbar positions from one another.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test function.
    void initTestCase();
    void startUpState();
    void runControl_data();
    void runControl();
    void startClearsAndRestartsTheSweep();
    void stopBeforeStart();
    void spikesOfTheFirstTwoSweeps();
    void currentWindowEdges();
    void sweepEnd();
    void views_data();
    void views();
    void crossHairsFollowTheRangeSlider();
    void mouseReadout();
    void constants_data();
    void constants();
    void sweepLengthScrollbar();
    void reset();
    void formMatchesTheConstantsTable();
    void commaLocale();
    void windowWidth();
    void clicksInsideTheStatusPanel_data();
    void clicksInsideTheStatusPanel();
    void keyboard();
    void lateTicksAreNotMadeUp();
    void hints_data();
    void hints();
    void currentSlider();
    void aboutBox();
    void divergenceStops();
    void exceptionsAreReportedAndSurvived();
};

void TestMainWindow::initTestCase()
{
    // Comes before any window is built, so that the windows' fonts are resolved with the
    // substitutes in place.
    InstallFontSubstitutes();
    // hints() reaches this object later through THintPolicy::Instance(), so it is created here
    // once and not per test.
    new THintPolicy(qApp);
}

// Checks the window before any click or tick. Other tests take these values as their starting
// point, such as the current of 90, the thumbs at 1 and 1000 and the sweep length of 1000.
void TestMainWindow::startUpState()
{
    TProgram p;
    // The global pointer must name the window just built, although earlier tests built and
    // destroyed windows of their own.
    QCOMPARE(frmQuillet, &p.Window);
    // A pointer of 8 bytes gives "64 Bit", one of 4 bytes "32 Bit".
    QCOMPARE(p.Window.windowTitle(), QStringLiteral("Quillet (%1 Bit)").arg(sizeof(void *) * 8));
    QCOMPARE(p.Window.Timer().interval(), 10);
    QCOMPARE(RunState(p), QStringLiteral("idle | on Start | on Stop | off Resume"));

    QCOMPARE(p.Model().LastV, -60.0f);
    // The bits are compared because the start value is negative zero: 0x80000000 is the sign bit
    // alone, and a float comparison would accept plain 0 as well.
    QCOMPARE(std::bit_cast<quint32>(p.Model().LastU), 0x80000000u);
    QCOMPARE(p.Model()._I, 90.0f);
    QCOMPARE(p.DataCnt(), 0.0);

    TmkRangeSlider *rng = p.Find<TmkRangeSlider>("rngInput");
    QCOMPARE(rng->MinPosition(), 1);
    QCOMPARE(rng->MaxPosition(), 1000);
    QCOMPARE(rng->Max(), 1000);
    // The cross hairs start where the range slider's two thumbs stand, at 1 and 1000.
    QCOMPARE(p.Chart().CrossHair1().PosX(), 1.0);
    QCOMPARE(p.Chart().CrossHair2().PosX(), 1000.0);

    // The time view without the recovery trace.
    QCOMPARE(Views(p), QStringLiteral("1100 11110000"));
    QCOMPARE(p.Window.property("ShowRecovery").toBool(), false);
    QCOMPARE(p.Window.property("ShowPhase").toBool(), false);
    QCOMPARE(p.Chart().Caption(), QStringLiteral("Time[mSec]"));
    QCOMPARE(p.Readout("nlMembrain")->RightText(), QStringLiteral("mV"));
    QCOMPARE(p.Readout("nlCurrentIn")->RightText(), QStringLiteral("pA"));
    QCOMPARE(p.Readout("nlRecovery")->RightText(), QStringLiteral("OFF"));
    QCOMPARE(p.Readout("nlPhase")->RightText(), QStringLiteral("OFF"));
    QCOMPARE(p.Chart().Scale1X().RangeHigh(), 1000.0);
    QCOMPARE(p.Chart().Scale2Y().RangeHigh(), 100.0);
    QCOMPARE(p.Chart().Scale2X().RangeHigh(), 1000.0); // joined to layer 1
    QCOMPARE(p.Chart().L03xControlledBy(), 1);

    QVERIFY(p.Find<TRollOut>("rollStatus")->Collapsed());
    QCOMPARE(p.Client(), QSize(687, 386));
    // As designed where it fits the screen with its panel open (the
    // offscreen screen is smaller); on the screen in any case.
    const QRect screen = p.Window.screen()->availableGeometry();
    // The 210 added to the width is what the open panel needs: 897 less 687. The designed position
    // is expected only if the window would still fit there after opening.
    if (screen.contains(QRect(QPoint(980, 395), p.Window.frameGeometry().size() + QSize(210, 0))))
        QCOMPARE(p.Window.pos(), QPoint(980, 395));
    else
        QVERIFY(screen.contains(p.Window.frameGeometry()));
    QVERIFY(!p.Find<QAction>("mnuHints")->isChecked());
    QVERIFY(p.Chart().SuppressPaint()); // no chart at all before the first tick
    for (const char *name : {"nlMembrain", "nlCurrentIn", "nlRecovery", "nlPhase"})
        QCOMPARE(p.Readout(name)->DisplayText(), QStringLiteral("0.00"));
    QCOMPARE(p.Find<TValueSlider>("slidCurrentIn")->ValueTo(), 100.0f);
    QCOMPARE(p.Find<TValueSlider>("slidCurrentIn")->Value(), 90.0f);
}

// Each row lists clicks on a fresh window and the resulting RunState string. Captions carry
// history: after a Stop the first button reads ReStart and keeps that text, and resuming from
// there leaves it enabled, whereas the Start or ReStart click itself disables it. That is why
// "running" has two forms, reached by different paths.
void TestMainWindow::runControl_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("state");

    const QString running = "ticking | off Start | on Stop | on Pause";
    // Stop leads here from running and paused alike, and also from an idle window that was never
    // started.
    const QString stopped = "idle | on ReStart | off Stop | on Paused";
    QTest::newRow("idle, Start") << QStringList{"btnStart"} << running;
    QTest::newRow("idle, Stop") << QStringList{"btnStop"} << stopped;
    QTest::newRow("running, Pause") << QStringList{"btnStart", "btnResume"} << "idle | off Start | on Stop | on Resume";
    QTest::newRow("running, Stop") << QStringList{"btnStart", "btnStop"} << stopped;
    QTest::newRow("paused, Resume") << QStringList{"btnStart", "btnResume", "btnResume"} << running;
    QTest::newRow("paused, Stop") << QStringList{"btnStart", "btnResume", "btnStop"} << stopped;
    QTest::newRow("stopped, ReStart") << QStringList{"btnStop", "btnStart"} << "ticking | off ReStart | on Stop | on Pause";
    QTest::newRow("stopped, Resume") << QStringList{"btnStop", "btnResume"} << "ticking | on ReStart | on Stop | on Pause";
    QTest::newRow("running after stopped, ReStart")
        << QStringList{"btnStop", "btnResume", "btnStart"} << "ticking | off ReStart | on Stop | on Pause";
    QTest::newRow("running after stopped, Pause")
        << QStringList{"btnStop", "btnResume", "btnResume"} << "idle | on ReStart | on Stop | on Resume";
    QTest::newRow("running after stopped, Stop") << QStringList{"btnStop", "btnResume", "btnStop"} << stopped;
    QTest::newRow("paused after stopped, Resume")
        << QStringList{"btnStop", "btnResume", "btnResume", "btnResume"} << "ticking | on ReStart | on Stop | on Pause";
    QTest::newRow("paused after stopped, ReStart")
        << QStringList{"btnStop", "btnResume", "btnResume", "btnStart"} << "ticking | off ReStart | on Stop | on Pause";
    QTest::newRow("paused after stopped, Stop")
        << QStringList{"btnStop", "btnResume", "btnResume", "btnStop"} << stopped;
}

// Plays the row's clicks, compares the state, then closes the window and checks that the buttons
// are back to a startable state whichever row it was.
void TestMainWindow::runControl()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, state);
    TProgram p;
    for (const QString &b : clicks) {
        // A disabled button ignores a click, so the row would go on from a wrong state and fail
        // later with a misleading string. Checking first names the button at fault.
        QVERIFY2(p.Button(qPrintable(b))->isEnabled(), qPrintable(b + " is disabled"));
        p.Click(qPrintable(b));
    }
    QCOMPARE(RunState(p), state);
    p.Window.close(); // closing stops the timer
    QVERIFY(!p.Timer());
    QVERIFY(p.Button("btnStart")->isEnabled());
    QVERIFY(!p.Button("btnStop")->isEnabled());
}

// Stop followed by ReStart begins a new sweep on the chart but not in the model: position and
// items go back to zero while the voltage and recovery values carry on.
void TestMainWindow::startClearsAndRestartsTheSweep()
{
    TProgram p;
    p.Click("btnStart");
    p.Tick(300);
    p.Click("btnStop");
    // Read after Stop, so the timer can't change them before they are compared below.
    const float v = p.Model().LastV, u = p.Model().LastU;
    // A tick adds 8 chart items, here 2400 for 300 ticks.
    QCOMPARE(p.Chart().ItemCount(), 8 * 300);
    // T is changed while stopped, so that the restarted axis must take the new length of 700 and
    // not the 1000 it began with.
    p.Find<QScrollBar>("sbT")->setValue(700);
    p.Click("btnStart"); // ReStart: cleared, time axis [0, T], position 0, state kept
    QCOMPARE(p.Chart().ItemCount(), 0);
    QCOMPARE(p.Chart().Scale1X().RangeLow(), 0.0);
    QCOMPARE(p.Chart().Scale1X().RangeHigh(), 700.0);
    QCOMPARE(p.Chart().Scale3X().RangeHigh(), 700.0);
    QCOMPARE(p.Chart().Scale1Y().RangeLow(), -70.0);
    QCOMPARE(p.DataCnt(), 0.0);
    QCOMPARE(p.Model().LastV, v);
    QCOMPARE(p.Model().LastU, u);
    // The first tick after the restart draws at the position before it advances, hence x is 0.
    p.Tick();
    QCOMPARE(p.Last(1).x, 0.0);
}

// Stop on a window that was never started leaves the chart empty, and Resume then works without a
// preceding Start. Three ticks give position 3 and 3 * 8 = 24 items.
void TestMainWindow::stopBeforeStart()
{
    TProgram p;
    p.Click("btnStop");
    QCOMPARE(p.Chart().ItemCount(), 0);
    p.Click("btnResume"); // ticks from position 0 without clearing
    QVERIFY(p.Timer());
    p.Tick(3);
    QCOMPARE(p.DataCnt(), 3.0);
    QCOMPARE(p.Chart().ItemCount(), 24);
}

// Pins down the model's numbers over two whole sweeps. With T at 1000 a sweep takes 1002 ticks:
// positions 0 to 1000 stay drawn, and the tick at 1001 clears the chart. The second list differs
// from the first, starting at 1 and not at 60, because the model's state carries over the wrap.
void TestMainWindow::spikesOfTheFirstTwoSweeps()
{
    TProgram p;
    p.Click("btnStart");
    QList<double> sweep[2];
    for (int s = 0; s < 2; ++s)
        for (int t = 0; t <= 1001; ++t) {
            // Read before the tick, since the tick draws at this position and then moves on.
            const double x = p.DataCnt();
            p.Tick();
            // After the wrap the chart is empty, and Last would end the program with qFatal
            // because no line is left. The check for items therefore takes the place of the one
            // for the segment.
            if (t == 1001) {
                QCOMPARE(p.Chart().ItemCount(), 0); // the wrap cleared the chart
                continue;
            }
            const auto &m = p.Last(1);
            QCOMPARE(m.x, x);
            if (m.y == -50.0) // the drop from below the cutoff straight to c
                sweep[s] << x;
            // A drawn voltage stays under 35, so a spike shows up as the drop to -50 and not as a
            // peak at or above that value.
            QVERIFY(m.y < 35);
        }
    QCOMPARE(sweep[0], (QList<double>{60, 148, 236, 325, 411, 497, 586, 675, 764, 853, 941}));
    QCOMPARE(sweep[1], (QList<double>{1, 105, 193, 279, 363, 452, 539, 624, 708, 797, 883, 970}));
}

// The current flows strictly between the thumbs. With them at 1 and 1000 the positions 2 to 999
// get the slider's 90, while 0, 1 and 1000 get the off level, which is 1 and not 0.
void TestMainWindow::currentWindowEdges()
{
    TProgram p;
    p.Click("btnStart");
    QMap<int, double> current;
    // Ends at 1000, because one tick more would clear the chart that Last reads.
    for (int t = 0; t <= 1000; ++t) {
        p.Tick();
        current[t] = p.Last(2).y;
        QCOMPARE(p.Last(2).Width, quint8(2));
    }
    QCOMPARE(current[0], 1.0);
    QCOMPARE(current[1], 1.0);
    QCOMPARE(current[2], 90.0);
    QCOMPARE(current[999], 90.0);
    QCOMPARE(current[1000], 1.0);
    QCOMPARE(p.Readout("nlCurrentIn")->Value(), 1.0);
}

// Follows a short sweep across its end, then shortens a running sweep to less than its position.
// Both must end in an empty chart and position 0.
void TestMainWindow::sweepEnd()
{
    TProgram p;
    p.Find<QScrollBar>("sbT")->setValue(10);
    p.Click("btnStart");
    // With T at 10 the positions 0 to 10 are drawn: 11 ticks, 11 * 8 = 88 items.
    p.Tick(11);
    QCOMPARE(p.Chart().ItemCount(), 88);
    // Makes sure the read-out has left zero, otherwise the "0.00" expected after the wrap would
    // prove nothing.
    QVERIFY(p.Readout("nlMembrain")->Value() != 0);
    p.Tick(); // T + 1: drawn, then cleared; the read-out shows the new start
    QCOMPARE(p.Chart().ItemCount(), 0);
    QCOMPARE(p.Readout("nlMembrain")->DisplayText(), QStringLiteral("0.00"));
    QCOMPARE(p.Readout("nlRecovery")->Value(), double(p.Model().NextU));
    QCOMPARE(p.DataCnt(), 0.0);
    QVERIFY(!p.Chart().SuppressPaint());

    // Lowering T below the position ends the sweep at the next tick.
    p.Find<QScrollBar>("sbT")->setValue(1000);
    // Brings the position to 500. With T then lowered to 100, the next tick finds itself past the
    // end and clears the chart.
    p.Tick(500);
    p.Find<QScrollBar>("sbT")->setValue(100);
    QCOMPARE(p.Chart().Scale1X().RangeHigh(), 100.0); // the axis ends at the new T at once
    p.Tick();
    QCOMPARE(p.Chart().ItemCount(), 0);
    QCOMPARE(p.DataCnt(), 0.0);
}

// Each row gives the read-outs clicked and the resulting Views string, right-hand texts and
// caption. The texts and the layers are separate states that can disagree: leaving the phase view
// shows layers 1 to 3 again, yet a read-out that was switched off before still says OFF.
void TestMainWindow::views_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("views");     // layers 1-4, scales 1X..4Y
    QTest::addColumn<QString>("rightTexts"); // nlMembrain nlCurrentIn nlRecovery nlPhase
    QTest::addColumn<QString>("caption");

    QTest::newRow("start-up") << QStringList{} << "1100 11110000" << "mV pA OFF OFF" << "Time[mSec]";
    // In "11110100" the recovery layer brings its Y scale alone; 3X stays hidden.
    QTest::newRow("recovery on") << QStringList{"nlRecovery"} << "1110 11110100" << "mV pA pA OFF" << "Time[mSec]";
    QTest::newRow("phase view") << QStringList{"nlPhase"} << "0001 00000011" << "mV pA OFF pA" << "v[mVolt]";
    QTest::newRow("phase view and back shows recovery")
        << QStringList{"nlPhase", "nlPhase"} << "1110 11110100" << "mV pA pA OFF" << "Time[mSec]";
    // Hiding layer 1 takes away 1Y but leaves 1X, so the time axis remains: "10" in the first pair
    // of scales.
    QTest::newRow("membrane off") << QStringList{"nlMembrain"} << "0100 10110000" << "OFF pA OFF OFF" << "Time[mSec]";
    QTest::newRow("membrane off and on keeps Scale1X")
        << QStringList{"nlMembrain", "nlMembrain"} << "1100 11110000" << "mV pA OFF OFF" << "Time[mSec]";
    QTest::newRow("current off") << QStringList{"nlCurrentIn"} << "1000 11100000" << "mV OFF OFF OFF" << "Time[mSec]";
    QTest::newRow("membrane off, through the phase view")
        << QStringList{"nlMembrain", "nlPhase", "nlPhase"} << "1110 11110100" << "OFF pA pA OFF" << "Time[mSec]";
    // The click works on the layer's visibility, not on the text. Layer 1 is visible here although
    // its text says OFF, so the click hides it and the text stays OFF.
    QTest::newRow("... and the next click hides it again")
        << QStringList{"nlMembrain", "nlPhase", "nlPhase", "nlMembrain"} << "0110 10110100" << "OFF pA pA OFF" << "Time[mSec]";
    QTest::newRow("current off, through the phase view")
        << QStringList{"nlCurrentIn", "nlPhase", "nlPhase"} << "1110 11110100" << "mV OFF pA OFF" << "Time[mSec]";
    // In the phase view a layer returns with its Y scale and without its X scale, so the first
    // pair is "01".
    QTest::newRow("membrane in the phase view")
        << QStringList{"nlPhase", "nlMembrain"} << "1001 01000011" << "mV pA OFF pA" << "v[mVolt]";
    QTest::newRow("current in the phase view")
        << QStringList{"nlPhase", "nlCurrentIn"} << "0101 00010011" << "mV pA OFF pA" << "v[mVolt]";
    QTest::newRow("recovery in the phase view")
        << QStringList{"nlPhase", "nlRecovery"} << "0011 00000111" << "mV pA pA pA" << "v[mVolt]";
}

// Clicks go through ClickReadout, which opens the status panel first if it is closed, as the
// read-outs sit inside it.
void TestMainWindow::views()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, views);
    QFETCH(QString, rightTexts);
    QFETCH(QString, caption);

    TProgram p;
    for (const QString &c : clicks)
        p.ClickReadout(qPrintable(c));
    QCOMPARE(Views(p), views);
    QStringList texts;
    for (const char *n : {"nlMembrain", "nlCurrentIn", "nlRecovery", "nlPhase"})
        texts << p.Readout(n)->RightText();
    QCOMPARE(texts.join(' '), rightTexts);
    QCOMPARE(p.Chart().Caption(), caption);
    // Switching views writes no number into this read-out; no tick has run, so it still shows its
    // start value.
    QCOMPARE(p.Readout("nlPhase")->DisplayText(), QStringLiteral("0.00"));
}

// Moving a thumb, by code or by key, must move the matching cross hair and also the range in which
// the tick applies the current.
void TestMainWindow::crossHairsFollowTheRangeSlider()
{
    TProgram p;
    TmkRangeSlider *rng = p.Find<TmkRangeSlider>("rngInput");
    rng->setMinPosition(250);
    rng->setMaxPosition(600);
    QCOMPARE(p.Chart().CrossHair1().PosX(), 250.0);
    QCOMPARE(p.Chart().CrossHair2().PosX(), 600.0);
    quint16 key = 39; // right arrow with Ctrl: the max thumb
    rng->DoKeyDown(key, Qt::ControlModifier);
    QCOMPARE(p.Chart().CrossHair2().PosX(), 601.0);
    // The window moves the current window: the current is on strictly inside it.
    p.Click("btnStart");
    // 252 ticks draw positions 0 to 251. The lower thumb is at 250 and the current is on strictly
    // above it, so 251 is the first position with 90.
    p.Tick(252);
    QCOMPARE(p.Last(2).y, 90.0); // position 251
    QCOMPARE(p.Readout("nlCurrentIn")->Value(), 90.0);
}

// One height in the chart is read on two axes. The voltage is taken as it is, and the current is
// the same height on the scale from 0 to 100: (y + 70) / 110 * 100. For y = 0 that is 63.64, and
// for y = 50, above the axis, 109.09, so values outside the axes are not clamped.
void TestMainWindow::mouseReadout()
{
    TProgram p;
    TLayerChart &c = p.Chart();
    struct TCase { double y; const char *membrain, *current; };
    const TCase cases[] = {{-70, "-70.00", "0.00"}, {40, "40.00", "100.00"}, {0, "0.00", "63.64"},
                           {-80, "-80.00", "-9.09"}, {50, "50.00", "109.09"}};
    for (bool phase : {false, true}) {
        if (phase)
            p.ClickReadout("nlPhase"); // still the voltage axis of layer 1
        for (const TCase &t : cases) {
            // Emitting the chart's signal directly gives exact heights, which a pointer position
            // in whole pixels could not. The x of 123 has no part in the expected values.
            emit c.OnMouseMoveInChart(&c, true, {}, 123, t.y);
            QCOMPARE(p.Readout("nlMouseMembrain")->DisplayText(), QString::fromLatin1(t.membrain));
            QCOMPARE(p.Readout("nlMouseCurrent")->DisplayText(), QString::fromLatin1(t.current));
        }
    }

    // Through the real pointer: the bottom row of the plot area reads -70.
    const QRect plot = c.PlotRect();
    // A real move reaches the handler by way of the window system and the event loop, so the
    // comparison is retried until it holds or times out.
    UserInput::Move(&c, QPoint(plot.center().x(), plot.bottom()));
    QTRY_COMPARE(p.Readout("nlMouseMembrain")->DisplayText(), QStringLiteral("-70.00"));
    UserInput::Move(&c, QPoint(plot.center().x(), plot.top()));
    QTRY_COMPARE(p.Readout("nlMouseCurrent")->DisplayText(), QStringLiteral("100.00"));
}

// Scrollbars hold whole numbers, so the rows cover how a position becomes a constant: taken as it
// is (C, b, d, T), negated (vr, vt, c) or divided by 100 (k, a). Position 120 of sbVr gives -120,
// and position 30 of sbA gives 0.3.
void TestMainWindow::constants_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("constant");

    QTest::newRow("C") << "sbC" << 1 << "lblC" << "C: 1" << 1.0;
    QTest::newRow("vr far right") << "sbVr" << 120 << "lblVr" << "vr:-120" << -120.0;
    QTest::newRow("vr far left") << "sbVr" << 1 << "lblVr" << "vr:-1" << -1.0;
    QTest::newRow("vt") << "sbVt" << 80 << "lblVt" << "vt:-80" << -80.0;
    // The model keeps a float, so the expected value is rounded to float first; the double 0.01
    // would not equal it.
    QTest::newRow("k 0.01") << "sbK" << 1 << "lblK" << "k: 0.01" << double(0.01f);
    QTest::newRow("k 1") << "sbK" << 100 << "lblK" << "k: 1" << 1.0;
    QTest::newRow("k 2") << "sbK" << 200 << "lblK" << "k: 2" << 2.0;
    QTest::newRow("a 0.3") << "sbA" << 30 << "lbla" << "a: 0.3" << double(0.3f);
    QTest::newRow("b -10") << "sbB" << -10 << "lblb" << "b: -10" << -10.0;
    // A scrollbar clamps what it is given, so -50 ends at the minimum of -10, in the label and in
    // the model.
    QTest::newRow("b below its minimum") << "sbB" << -50 << "lblb" << "b: -10" << -10.0;
    QTest::newRow("c") << "sb_c" << 100 << "lbl_c" << "c: -100" << -100.0;
    QTest::newRow("d") << "sbD" << 200 << "lbld" << "d: 200" << 200.0;
    QTest::newRow("T") << "sbT" << 10 << "lblT" << "T:10" << 10.0;
}

// Moves one scrollbar and checks both results of its handler, the label's text and the model's
// field.
void TestMainWindow::constants()
{
    QFETCH(QString, bar);
    QFETCH(int, position);
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(double, constant);

    TProgram p;
    p.Bar(qPrintable(bar))->setValue(position);
    QCOMPARE(p.Label(qPrintable(label)), text);
    const TNeuronModel &m = p.Model();
    // Filled after the move, because the map copies the values. A bar name without an entry would
    // read as 0, which no row expects.
    const QMap<QString, float> fields{{"sbC", m.C}, {"sbVr", m.vr}, {"sbVt", m.vt}, {"sbK", m.k}, {"sbA", m.a},
                                      {"sbB", m.b}, {"sb_c", m._c}, {"sbD", m.d}, {"sbT", m.T}};
    QCOMPARE(double(fields[bar]), constant);
}

// Single steps of 100 run from 1000 down to 100. The next would be 0 and is clamped to the minimum
// of 10, so a step back up lands on 110 and not on 100.
void TestMainWindow::sweepLengthScrollbar()
{
    TProgram p;
    QScrollBar *t = p.Bar("sbT");
    t->setFocus();
    QList<int> seen;
    for (int i = 0; i < 10; ++i) {
        t->triggerAction(QAbstractSlider::SliderSingleStepSub);
        seen << t->value();
    }
    QCOMPARE(seen, (QList<int>{900, 800, 700, 600, 500, 400, 300, 200, 100, 10}));
    t->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(t->value(), 110); // the grid has shifted
    QCOMPARE(p.Label("lblT"), QStringLiteral("T:110"));
    for (int l : {1, 2, 3}) // the time axis of layers 1, 2 and 3 follows at once
        QCOMPARE(p.Chart().ScaleX(l).RangeHigh(), 110.0);
    QCOMPARE(p.Chart().Scale1Y().RangeHigh(), 40.0);
    QCOMPARE(p.Find<TmkRangeSlider>("rngInput")->Max(), 1000); // the current window keeps its range
}

// Reset works through the scrollbars, so a bar that already stands at its default sends no signal.
// The three parts go from nothing moved, to T alone, to all nine bars moved in the middle of a
// sweep.
void TestMainWindow::reset()
{
    TProgram p;
    // Nothing to reset: no scrollbar moves, no handler runs.
    QList<QSignalSpy *> spies;
    // The spies are set up before the click and deleted one by one after their count has been
    // checked.
    for (QScrollBar *b : p.Window.findChildren<QScrollBar *>())
        spies << new QSignalSpy(b, &QScrollBar::valueChanged);
    p.Click("btnReset");
    for (QSignalSpy *s : spies) {
        QCOMPARE(s->count(), 0);
        delete s;
    }

    // Only T was moved: only T and its label change back.
    p.Bar("sbT")->setValue(300);
    p.Bar("sbK")->setValue(70); // already the default
    // Created after both setValue calls, so that it counts what the reset does and nothing from
    // the preparation.
    QSignalSpy k(p.Bar("sbK"), &QScrollBar::valueChanged);
    p.Click("btnReset");
    QCOMPARE(k.count(), 0);
    QCOMPARE(p.Label("lblT"), QStringLiteral("T:1000"));
    QCOMPARE(p.Chart().Scale1X().RangeHigh(), 1000.0);

    // Everything moved: all defaults back, the running state untouched.
    p.Click("btnStart");
    p.Tick(20);
    p.Click("btnReset");
    QVERIFY(p.Timer()); // the running sweep goes on
    p.Click("btnResume"); // paused, so the real timer cannot tick in between
    // T goes to its minimum of 10 here, below the position reached by the 20 ticks. A tick at this
    // point would end the sweep and spoil the comparison of position and voltage.
    for (const char *b : {"sbC", "sbVr", "sbVt", "sbK", "sbA", "sbB", "sb_c", "sbD", "sbT"})
        p.Bar(b)->setValue(p.Bar(b)->minimum());
    const float v = p.Model().LastV;
    const double position = p.DataCnt();
    p.Click("btnReset");
    QCOMPARE(p.Model().LastV, v);
    QCOMPARE(p.DataCnt(), position);
    QVERIFY(!p.Timer());
    QStringList labels;
    for (const char *l : {"lblC", "lblVr", "lblVt", "lblK", "lbla", "lblb", "lbl_c", "lbld", "lblT"})
        labels << p.Label(l);
    // One joined string checks the nine labels together; a failure prints the whole row of them.
    QCOMPARE(labels.join(' '), QStringLiteral("C: 100 vr:-60 vt:-40 k: 0.7 a: 0.03 b: -2 c: -50 d: 100 T:1000"));
    QCOMPARE(p.Model().k, 0.7f);
    QCOMPARE(p.Bar("sbK")->value(), 70);
    QCOMPARE(p.Bar("sbA")->value(), 3);
}

// The form's scrollbars hold the ranges and steps of the constants' table,
// and each bar's default position is where the window starts.
void TestMainWindow::formMatchesTheConstantsTable()
{
    TProgram p;
    // Must stay in the order of ConstantRules and have as many names, since the loop runs to the
    // table's size and uses the same index for both.
    const char *const bars[] = {"sbC", "sbVr", "sbVt", "sbK", "sbA", "sbB", "sb_c", "sbD", "sbT"};
    for (std::size_t i = 0; i < ConstantRules.size(); ++i) {
        const TConstantRule &r = ConstantRules[i];
        const QScrollBar *b = p.Bar(bars[i]);
        QCOMPARE(b->minimum(), r.PosMin);
        QCOMPARE(b->maximum(), r.PosMax);
        QCOMPARE(b->singleStep(), r.SmallChange);
        QCOMPARE(b->pageStep(), r.LargeChange);
        QCOMPARE(b->value(), r.DefaultPos);
        // Field is a pointer to a member, so one line reads a different constant of the model for
        // each rule. The rule's value is narrowed to float to match the model's precision.
        QCOMPARE(p.Model().*r.Field, float(r.Value(r.DefaultPos)));
    }
}

// The constants' labels follow the default locale and print "0,7", while the read-outs format
// numbers on their own and keep the point.
void TestMainWindow::commaLocale()
{
    const QLocale before;
    // Set before the window is built, because the labels checked below are the ones it starts
    // with.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        TProgram p;
        QCOMPARE(p.Label("lblK"), QStringLiteral("k: 0,7"));
        QCOMPARE(p.Label("lbla"), QStringLiteral("a: 0,03"));
        QCOMPARE(p.Label("lblC"), QStringLiteral("C: 100"));
        p.Readout("nlMembrain")->setValue(-12.5);
        QCOMPARE(p.Readout("nlMembrain")->DisplayText(), QStringLiteral("-12.50")); // read-outs keep the point
    }
    QLocale::setDefault(before);
}

// The window's size follows its content: 687 wide with the panel folded and 897 with it open,
// while the height stays at 386. A click on the strip switches between the two.
void TestMainWindow::windowWidth()
{
    TProgram p;
    TRollOut *roll = p.Find<TRollOut>("rollStatus");
    QCOMPARE(p.Client(), QSize(687, 386));
    QVERIFY(!p.Find<QWidget>("pnlStatusRollout")->isVisible());

    UserInput::Click(roll, QPoint(10, 200)); // on the strip
    QCOMPARE(roll->width(), 232);
    QCOMPARE(p.Client(), QSize(897, 386));
    QVERIFY(p.Find<QWidget>("pnlStatusRollout")->isVisible());
    QCOMPARE(p.Window.width(), 897);

    // A size asked for by code is replaced by the content size.
    p.Window.resize(500, 200);
    QCOMPARE(p.Window.width(), 897);
    // Equal limits make the size fixed, so that a person can't drag the window to another one
    // either.
    QCOMPARE(p.Window.minimumSize(), p.Window.maximumSize());

    UserInput::Click(roll, QPoint(10, 200));
    QCOMPARE(p.Client(), QSize(687, 386));
    QCOMPARE(p.Window.width(), 687);
}

// The points are local to the named widget and must land on bare background, a title or a label. A
// point over a button or scrollbar would be handled there and would not test the way up to the
// roll-out.
void TestMainWindow::clicksInsideTheStatusPanel_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QPoint>("at"); // in that widget

    QTest::newRow("Status box background") << "gbStatus" << QPoint(195, 128);
    QTest::newRow("Status box title") << "gbStatus" << QPoint(20, 5);
    QTest::newRow("Mouse box background") << "gbMouse" << QPoint(195, 66);
    QTest::newRow("Constants box background") << "gbConstants" << QPoint(115, 160);
    QTest::newRow("Constants box title") << "gbConstants" << QPoint(20, 5);
    QTest::newRow("label T:1000") << "lblT" << QPoint(5, 5);
    QTest::newRow("label C: 100") << "lblC" << QPoint(5, 5);
    QTest::newRow("a read-out's left text") << "nlMouseCurrent" << QPoint(5, 10);
    QTest::newRow("panel's own margin") << "pnlStatusRollout" << QPoint(1, 300);
}

// Clicks that the panel's frames, boxes and labels ignore travel up to the
// roll-out; they are inside its child panel and must not fold it away.
void TestMainWindow::clicksInsideTheStatusPanel()
{
    QFETCH(QString, widget);
    QFETCH(QPoint, at);

    TProgram p;
    p.OpenStatus();
    QCOMPARE(p.Window.width(), 897);
    UserInput::Click(p.Find<QWidget>(qPrintable(widget)), at);
    // A fold would show as a width of 687.
    QCOMPARE(p.Window.width(), 897);
    QVERIFY(p.Find<QWidget>("pnlStatusRollout")->isVisible());
}

// Tab walks the whole window in the designed order, the constants'
// scrollbars included, and their keys move them.
void TestMainWindow::keyboard()
{
    TProgram p;
    p.OpenStatus();
    UserInput::Click(p.Bar("sbC"), QPoint(50, 4)); // a click gives a scrollbar the focus
    QCOMPARE(QApplication::focusWidget(), p.Bar("sbC"));
    QStringList order;
    // Starts from the focus on sbC, which therefore isn't in the list; 15 Tabs reach the 15 names
    // below it.
    for (int i = 0; i < 15; ++i) {
        UserInput::Key(&p.Window, Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, (QStringList{"btnReset", "sbVr", "sbVt", "sbK", "sbA", "sbB", "sb_c", "sbD", "sbT",
                                 "btnStop", "btnStart", "rngInput", "slidCurrentIn", "rollStatus", "nlMembrain"}));

    struct TStep { QString bar; Qt::Key key; QString label; };
    // The steps build on one another: T goes 10, 110, 1000, 900, 800, 900. PageUp lowers the value
    // and PageDown raises it. sbK starts at its default of 70, so one step right is 71, shown as
    // 0.71.
    const TStep steps[] = {
        {"sbT", Qt::Key_Home, "T:10"},       {"sbT", Qt::Key_Right, "T:110"}, {"sbT", Qt::Key_End, "T:1000"},
        {"sbT", Qt::Key_PageUp, "T:900"},    {"sbT", Qt::Key_Left, "T:800"},  {"sbT", Qt::Key_PageDown, "T:900"},
        {"sbK", Qt::Key_Right, "k: 0.71"},   {"sbK", Qt::Key_End, "k: 2"},    {"sbVr", Qt::Key_Home, "vr:-1"},
        {"sbB", Qt::Key_Left, "b: -3"},
    };
    for (const TStep &s : steps) {
        // Moves the focus by Tab rather than by setFocus, so a bar that Tab can't reach fails
        // here.
        QVERIFY(UserInput::TabTo(p.Bar(qPrintable(s.bar))));
        UserInput::Key(&p.Window, s.key);
        const QString label = s.bar == "sbT" ? "lblT" : s.bar == "sbK" ? "lblK" : s.bar == "sbVr" ? "lblVr" : "lblb";
        QCOMPARE(p.Label(qPrintable(label)), s.label);
    }
}

// Every gap between two ticks is at least the interval, also after a late
// tick: a missed tick is not made up by an early one.
void TestMainWindow::lateTicksAreNotMadeUp()
{
    TProgram p;
    // Notes when the window's timer events begin. As a filter on the application it sees the event
    // before the timer itself does, so the time a handler takes isn't part of the stamp.
    class TTickClock : public QObject
    {
    public:
        explicit TTickClock(const QObject *Timer) : FTimer(Timer) { FClock.start(); }
        bool eventFilter(QObject *o, QEvent *e) override
        {
            // The filter is asked about the events of other objects too, hence the test for this
            // one timer.
            if (o == FTimer && e->type() == QEvent::Timer)
                Starts << FClock.nsecsElapsed();
            // False passes the event on; true would swallow it and the window would stop ticking.
            return false;
        }
        const QObject *FTimer;
        QElapsedTimer FClock;
        // Start times in nanoseconds since the clock was made, in order of arrival.
        QList<qint64> Starts;
    } clock(&p.Window.Timer());
    qApp->installEventFilter(&clock);
    int ticks = 0;
    // Delays ticks 3, 8, 13 and so on past the 10 ms interval. On a fixed grid, a tick begun at 30
    // ms would last until 44, the one due at 40 would start at 44, and the next at 50, just 6 ms
    // later. Such a gap is what the check below would catch.
    connect(&p.Window.Timer(), &QTimer::timeout, &clock, [&] {
        if (++ticks % 5 == 3)
            QThread::msleep(14); // a tick that runs late
    });
    p.Click("btnStart");
    // Here the event loop runs the real timer; Tick would bypass the timer events being measured.
    // 16 starts give 15 gaps.
    QTRY_VERIFY_WITH_TIMEOUT(clock.Starts.size() >= 16, 10000);
    p.Click("btnStop");
    qApp->removeEventFilter(&clock);
    for (int i = 1; i < clock.Starts.size(); ++i)
        QVERIFY2(clock.Starts[i] - clock.Starts[i - 1] >= 10'000'000,
                 qPrintable(QStringLiteral("tick %1 came %2 ms after the one before").arg(i).arg((clock.Starts[i] - clock.Starts[i - 1]) / 1e6)));
}

// Each row holds a control and its hint with the menu item unchecked and checked. The status
// panel's controls and the chart have theirs in both states; the other controls are silent until
// the item is checked.
void TestMainWindow::hints_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("unchecked");
    QTest::addColumn<QString>("checked");

    QTest::newRow("status read-out") << "nlMembrain" << "Click - Charge on cell membrain" << "Click - Charge on cell membrain";
    QTest::newRow("phase read-out") << "nlPhase" << "Click - Recovery Variable" << "Click - Recovery Variable";
    QTest::newRow("mouse read-out") << "nlMouseCurrent" << "Cell current at mouse" << "Cell current at mouse";
    QTest::newRow("status group") << "gbStatus" << "Press to rollout Status" << "Press to rollout Status";
    QTest::newRow("mouse group") << "gbMouse" << "Press to rollout Status" << "Press to rollout Status";
    QTest::newRow("reset button") << "btnReset" << "Reset Input Constants" << "Reset Input Constants";
    QTest::newRow("constants scrollbar") << "sbK" << "Initial Conditions" << "Initial Conditions";
    QTest::newRow("constants label") << "lblT" << "Initial Conditions" << "Initial Conditions";
    QTest::newRow("chart") << "Chart" << "Hint On/Off" << "Hint On/Off";
    QTest::newRow("roll-out strip") << "rollStatus" << "" << "Press to rollout Status";
    QTest::newRow("start") << "btnStart" << "" << "Start/Restart";
    QTest::newRow("stop") << "btnStop" << "" << "Stop update";
    QTest::newRow("resume, disabled") << "btnResume" << "" << "Resume Update";
    QTest::newRow("range slider") << "rngInput" << "" << "Current On/Off period";
    QTest::newRow("current slider") << "slidCurrentIn" << "" << "Input Current Set";
    QTest::newRow("main panel") << "pnlMain" << "" << "Hint On/Off";
    QTest::newRow("control panel") << "pnlControl" << "" << "Hint On/Off";
}

// Asks the policy for the text first, then sends a real tool-tip event, so that both the choice of
// the hint and its display are covered.
void TestMainWindow::hints()
{
    QFETCH(QString, control);
    QFETCH(QString, unchecked);
    QFETCH(QString, checked);

    TProgram p;
    const QWidget *w = p.Find<QWidget>(qPrintable(control));
    QAction *menu = p.Find<QAction>("mnuHints");
    const THintPolicy *policy = THintPolicy::Instance();
    QCOMPARE(policy->HintFor(w), unchecked);
    menu->trigger(); // checks it
    QVERIFY(menu->isChecked());
    QCOMPARE(policy->HintFor(w), checked);
    // Unchecking matters for the second half as well: the tool tip shown there is compared with
    // the unchecked text.
    menu->trigger(); // and unchecks it again
    QCOMPARE(policy->HintFor(w), unchecked);

    // What the pointer actually shows: the tool-tip event goes through the policy.
    p.Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.Window));
    QWidget *target = const_cast<QWidget *>(w);
    // Takes the same point twice, in the widget's own coordinates and on the screen, as a real
    // help event does.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
    QToolTip::hideText();
    QApplication::sendEvent(target, &help);
    // No visible tip counts as an empty text, which is what rows without an unchecked hint expect.
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), unchecked);
    QToolTip::hideText();
}

void TestMainWindow::currentSlider()
{
    TProgram p;
    TValueSlider *s = p.Find<TValueSlider>("slidCurrentIn");
    QCOMPARE(s->ValueText(), QStringLiteral("90.0"));
    QVERIFY(UserInput::TabTo(s));
    // Each key starts from the value the one before left: 100, 0, then 0.25 up, 2.5 more by PageUp
    // to 2.75, and 0.25 down to 2.5. These fractions are exact in a float, so they can be compared
    // directly.
    const std::pair<Qt::Key, float> keys[] = {
        {Qt::Key_End, 100}, {Qt::Key_Home, 0}, {Qt::Key_Up, 0.25f}, {Qt::Key_PageUp, 2.75f}, {Qt::Key_Left, 2.5f}};
    for (const auto &[key, value] : keys) {
        UserInput::Key(&p.Window, key);
        QCOMPARE(s->Value(), value);
    }

    // A press in the track sets the value from the pointer's height.
    const QRect track = s->TrackRect();
    // The top row of the track is the full 100 and the bottom row is 0.
    UserInput::Click(s, QPoint(track.center().x(), track.top()));
    QCOMPARE(s->Value(), 100.0f);
    UserInput::Click(s, QPoint(track.center().x(), track.bottom()));
    QCOMPARE(s->Value(), 0.0f);

    // The tick reads the slider inside the window.
    s->setValue(42.25f);
    p.Click("btnStart");
    // Three ticks are needed: with the thumbs at 1 and 1000, position 2 is the first strictly
    // inside the window.
    p.Tick(3);
    QCOMPARE(p.Model()._I, 42.25f);
}

// Opens the about window from its menu action and compares the version text with the program's
// constant. The File and Options menus must not show in the menu bar.
void TestMainWindow::aboutBox()
{
    TProgram p;
    QVERIFY(!p.About.isVisible());
    p.Find<QAction>("mnuAbout")->trigger();
    QVERIFY(p.About.isVisible());
    QCOMPARE(p.About.findChild<QLabel *>("lblVersion")->text(), QStringLiteral("FileVersion: %1").arg(QuilletVersion));
    QVERIFY(!p.Find<QMenu>("mnuFile")->menuAction()->isVisible());
    QVERIFY(!p.Find<QMenu>("mnuOptions")->menuAction()->isVisible());
}

// With C at 1 and b at -10 the model runs away. The tick must then stop the timer itself, leave
// finite numbers everywhere and tell the person once, in a box that doesn't block the window.
void TestMainWindow::divergenceStops()
{
    TProgram p;
    p.Bar("sbC")->setValue(1);
    p.Bar("sbB")->setValue(-10);
    p.Click("btnStart");
    int ticks = 0;
    // The limit of 1000 ticks keeps the loop from running on if the timer never stops, and it ends
    // before the wrap of the default sweep would clear the chart.
    while (p.Timer() && ticks < 1000) {
        p.Tick();
        ++ticks;
    }
    QVERIFY2(ticks < 1000, "the model did not diverge");
    // The same state as after a click on Stop, so Resume and ReStart are both offered.
    QCOMPARE(RunState(p), QStringLiteral("idle | on ReStart | off Stop | on Paused"));
    // ReStart keeps the model's state, so a value that is not finite would spoil later sweeps too,
    // even after Reset has put the constants back.
    QVERIFY(std::isfinite(p.Model().LastV) && std::isfinite(p.Model().LastU));
    QVERIFY(std::isfinite(p.Readout("nlRecovery")->Value()));
    for (const auto &item : p.Chart().Items())
        QVERIFY(std::isfinite(item.x) && std::isfinite(item.y));
    // Found by object name among the window's children; the count shows that one box was made and
    // not one per tick.
    QList<QMessageBox *> boxes = p.Window.findChildren<QMessageBox *>("DivergenceMessage");
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0]->isVisible());
    QVERIFY(!boxes[0]->isModal());
    QVERIFY(boxes[0]->text().contains(QStringLiteral("%1 ms").arg(p.DataCnt())));
    QVERIFY(boxes[0]->text().contains(QLatin1String("Reset")));

    // Resuming with the same constants stops again without a second message.
    p.Click("btnResume");
    p.Tick();
    QVERIFY(!p.Timer());
    QCOMPARE(p.Window.findChildren<QMessageBox *>("DivergenceMessage").size(), 1);

    // Reset, then ReStart: it runs again.
    p.Click("btnReset");
    p.Click("btnStart");
    p.Tick(5);
    QVERIFY(p.Timer());
}

// Raises an error inside an event handler and checks that it is reported, first through the
// recording in TTestApplication and then with the real message box, and that the window still
// works afterwards.
void TestMainWindow::exceptionsAreReportedAndSurvived()
{
    TProgram p;
    App()->Reports.clear();
    // A handler that asks the range slider for an empty range, run by the
    // event loop like every handler of the program.
    class THandler : public QObject
    {
    public:
        explicit THandler(TmkRangeSlider *Slider) : FSlider(Slider) {}
        bool event(QEvent *e) override
        {
            // Other events go to the base class, so the object otherwise behaves like a plain
            // QObject.
            if (e->type() != QEvent::User)
                return QObject::event(e);
            FSlider->setMax(0);
            return true;
        }
        TmkRangeSlider *FSlider;
    } handler(p.Find<TmkRangeSlider>("rngInput"));
    QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
    // Delivers the posted event at once and to this receiver alone, so the report is there when
    // the call returns.
    QCoreApplication::sendPostedEvents(&handler);
    QCOMPARE(App()->Reports, QStringList{"Max <= Min"});
    // The refused call must leave the old maximum in place.
    QCOMPARE(p.Find<TmkRangeSlider>("rngInput")->Max(), 1000);

    // The real report: a modal box titled with the program's name.
    QString title, text;
    // Queued before the error is raised, because the modal box holds up sendPostedEvents until it
    // is closed. The box's own event loop runs this function, which copies the texts and accepts
    // the box so that the call can return. Without a box both strings stay empty and the
    // comparisons fail.
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            box->accept();
        }
    });
    // Makes ShowException go on to the real box after recording; switched off again below so that
    // later reports don't open one.
    App()->ShowBoxes = true;
    QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&handler);
    App()->ShowBoxes = false;
    QCOMPARE(title, QStringLiteral("Quillet"));
    QCOMPARE(text, QStringLiteral("Max <= Min"));
    // The program goes on.
    p.Click("btnStart");
    p.Tick();
    QCOMPARE(p.DataCnt(), 1.0);
}

// The application must be a TTestApplication, since App() casts qApp to that type without a check.
// It is made before the test object and outlives it. The result is the number of failed tests, so
// 0 means success.
int main(int argc, char *argv[])
{
    TTestApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
