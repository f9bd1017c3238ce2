// The real program under a real Wayland compositor, as a person on a
// Wayland desktop meets it: Qt's Wayland platform alone (DISPLAY unset, so
// nothing falls back to X), in weston, each compositor in a runtime folder
// of its own. Weston's headless backend keeps its screen in memory and has
// no seat, so no input reaches a client there; for the key presses and the
// close box weston runs nested in the test's X display instead, and passes
// the XTest input it gets on to its clients as a seat's. What weston shows
// is read from outside, through its debug protocol (its scene graph) and
// its screenshooter, and compared with the same program on X.

#include "QuilletProgram.h"
#include "TestSuite.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>

#include <X11/keysym.h>

namespace {

const QStringList Locks{QStringLiteral("quillet-*.lock")};

QString Describe(const QRect &r)
{
    return QStringLiteral("%1x%2 at (%3, %4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// A window as the compositor shows it: its surface (the client-side
// decorations included) and the part of it that Qt marks opaque, the
// program's content, on the compositor's screen.
struct TToplevel
{
    qint64 Pid = 0;
    QString Title;
    QRect Surface, Content;
};

// One weston, with the runtime folder it and its clients share.
class TWeston
{
public:
    enum TBackend { Headless, NestedInX };

    // The nested one's screen is smaller than the X display, so that the
    // pointer can leave it and come back: weston takes the pointer's place
    // from its entering.
    static constexpr QSize NestedSize{1600, 1000};

    bool Start(TBackend Backend)
    {
        if (!FRuntime.isValid())
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRuntime.path());
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (Backend == Headless)
            env.remove(QStringLiteral("DISPLAY"));
        const QSize size = Backend == Headless ? QSize(1920, 1200) : NestedSize;
        FProcess.setProcessEnvironment(env);
        FProcess.setStandardOutputFile(QProcess::nullDevice());
        FProcess.setStandardErrorFile(QProcess::nullDevice());
        // The pixman renderer draws on the CPU: no GPU needed. --debug lets
        // any client use the screenshooter and the debug protocol. No
        // user's weston.ini, and no screen saver fading the screen.
        FProcess.start(QStringLiteral("weston"),
                       {Backend == Headless ? QStringLiteral("--backend=headless-backend.so")
                                            : QStringLiteral("--backend=x11-backend.so"),
                        QStringLiteral("--use-pixman"), QStringLiteral("--width=%1").arg(size.width()),
                        QStringLiteral("--height=%1").arg(size.height()), QStringLiteral("--socket=") + Socket,
                        QStringLiteral("--no-config"), QStringLiteral("--idle-time=0"), QStringLiteral("--debug"),
                        QStringLiteral("--log=") + FRuntime.filePath(QStringLiteral("weston.log"))});
        if (!FProcess.waitForStarted())
            return false;
        // Up once its shell has put up the panel.
        return TXSession::WaitFor([&] {
                   return FProcess.state() == QProcess::NotRunning
                       || Debug(QStringLiteral("scene-graph")).contains("panel");
               })
            && FProcess.state() == QProcess::Running;
    }

    ~TWeston()
    {
        FProcess.terminate();
        if (!FProcess.waitForFinished(10000))
            FProcess.kill();
        FProcess.waitForFinished();
    }

    QString Log() const
    {
        QFile log(FRuntime.filePath(QStringLiteral("weston.log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    // A client's environment here: Wayland only.
    QProcessEnvironment ClientEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), Socket);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRuntime.path());
        return env;
    }

    // The top-level windows on the screen, from weston's scene graph.
    QList<TToplevel> Toplevels() const
    {
        static const QRegularExpression view(
            QStringLiteral(R"(View \d+ \(role xdg_toplevel, PID (\d+), [^\n]*top-level window '(.*)' of [^\n]*\n)"
                           R"(\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\n)"
                           R"((?:\s*\[opaque: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\])?)"));
        auto rect = [](const QRegularExpressionMatch &m, int First) {
            if (m.captured(First).isEmpty())
                return QRect();
            return QRect(QPoint(m.captured(First).toInt(), m.captured(First + 1).toInt()),
                         QPoint(m.captured(First + 2).toInt() - 1, m.captured(First + 3).toInt() - 1));
        };
        QList<TToplevel> found;
        const QString graph = QString::fromUtf8(Debug(QStringLiteral("scene-graph")));
        for (const QRegularExpressionMatch &m : view.globalMatch(graph))
            found.append({m.captured(1).toLongLong(), m.captured(2), rect(m, 3), rect(m, 7)});
        return found;
    }

    // The program's window once it shows with its content, the same twice in a row.
    TToplevel WaitForWindow(const QProcess &Program) const
    {
        TToplevel now;
        TXSession::WaitFor([&] {
            const TToplevel before = now;
            QTest::qWait(100);
            now = {};
            for (const TToplevel &t : Toplevels())
                if (t.Pid == Program.processId())
                    now = t;
            return !now.Content.isEmpty() && now.Surface == before.Surface && now.Content == before.Content;
        });
        return now;
    }

    // The whole screen, as weston's screenshooter takes it.
    QImage Screenshot() const
    {
        QTemporaryDir folder; // it names the file by the time
        QProcess shooter;
        shooter.setProcessEnvironment(ClientEnvironment());
        shooter.setWorkingDirectory(folder.path());
        shooter.start(QStringLiteral("weston-screenshooter"), {});
        if (!shooter.waitForFinished() || shooter.exitCode() != 0)
            return {};
        const QStringList shots = QDir(folder.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
        return shots.size() == 1 ? QImage(folder.filePath(shots.first())).convertToFormat(QImage::Format_RGB32)
                                 : QImage();
    }

    // The screen once weston's shell has faded it and the windows in (its
    // animations move what a click meets, too): the same twice in a row.
    QImage SettledScreenshot() const
    {
        QImage now;
        TXSession::WaitFor([&] {
            const QImage before = now;
            QTest::qWait(100);
            now = Screenshot();
            return !now.isNull() && now == before;
        });
        return now;
    }

    QStringList LockFiles() const { return QDir(FRuntime.path()).entryList(Locks, QDir::Files | QDir::Hidden); }
    // The places the running programs hold, by their lock files' numbers.
    QList<int> Places() const
    {
        static const QRegularExpression number(QStringLiteral("-(\\d+)\\.lock$"));
        QList<int> places;
        for (const QString &name : LockFiles())
            places.append(number.match(name).captured(1).toInt());
        std::sort(places.begin(), places.end());
        return places;
    }

private:
    QByteArray Debug(const QString &Stream) const
    {
        QProcess debug;
        debug.setProcessEnvironment(ClientEnvironment());
        debug.start(QStringLiteral("weston-debug"), {Stream});
        debug.waitForFinished();
        return debug.readAllStandardOutput();
    }

    inline static const QString Socket = QStringLiteral("wayland-test");
    QTemporaryDir FRuntime; // mode 0700, as a session's runtime folder
    QProcess FProcess;
};

QString Stderr(QProcess &Program)
{
    return QString::fromLocal8Bit(Program.readAllStandardError());
}

void Stop(QProcess &Program)
{
    Program.kill();
    Program.waitForFinished();
}

// The program on the test's X display, bare, in a runtime folder of its own.
XWindow StartOnX(QProcess &Program, const TXSession &X, const QTemporaryDir &Runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime.path());
    return StartQuillet(Program, X, env);
}

} // namespace

class TestWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsAsOnX();
    void secondBesideTheFirst();
    void byKeys();
    void endsAsOnX_data();
    void endsAsOnX();

private:
    // Starts the program in weston and waits for its window.
    TToplevel Start(QProcess &Program, const TWeston &Weston);
    // XTest input to the nested weston, at a point of its screen.
    QPoint OnX(QPoint InWeston) const { return FNested.topLeft() + InWeston; }
    bool StartNested(TWeston &Weston);

    std::unique_ptr<TXSession> X;
    QRect FNested; // the nested weston's screen on the X display
};

void TestWayland::initTestCase()
{
    for (const char *tool : {"weston", "weston-debug", "weston-screenshooter"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("needs %1 (package weston; scripts/ensure-deps.sh installs it)")
                                 .arg(QString::fromLatin1(tool))));
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath)
                           + QStringLiteral("/platforms/libqwayland-generic.so")))
        QSKIP("needs Qt's Wayland platform plugin (package qt6-wayland; scripts/ensure-deps.sh installs it)");
    X = std::make_unique<TXSession>();
    QVERIFY2(X->IsOpen() && X->HasXTest(),
             "needs an X display with XTest for the program on X (CTest runs it on one of its own)");
}

TToplevel TestWayland::Start(QProcess &Program, const TWeston &Weston)
{
    Program.setProcessEnvironment(Weston.ClientEnvironment());
    Program.start(QStringLiteral(QUILLET_EXE), {});
    if (!Program.waitForStarted())
        return {};
    return Weston.WaitForWindow(Program);
}

bool TestWayland::StartNested(TWeston &Weston)
{
    if (!Weston.Start(TWeston::NestedInX))
        return false;
    const XWindow output = X->WaitForWindow("Weston Compositor - screen0");
    FNested = output ? X->Geometry(output) : QRect();
    return FNested.size() == TWeston::NestedSize;
}

// The window opens on Wayland at the size it has on X, with the status
// panel closed; its content (the window less its decorations, which the
// Qt draws in the program here) looks as on X to the pixel; and it says
// nothing on stderr on either.
void TestWayland::showsAsOnX()
{
    QTemporaryDir xRuntime;
    QProcess onX;
    auto stopX = qScopeGuard([&] { Stop(onX); });
    const XWindow xWindow = StartOnX(onX, *X, xRuntime);
    QVERIFY2(xWindow, "no main window on X");
    QImage xContent;
    QVERIFY(X->WaitFor([&] {
        const QImage before = xContent;
        QTest::qWait(100);
        xContent = X->Grab(xWindow);
        return xContent == before;
    }));

    TWeston weston;
    QVERIFY2(weston.Start(TWeston::Headless), qPrintable(weston.Log()));
    QProcess program;
    auto stop = qScopeGuard([&] { Stop(program); });
    const TToplevel window = Start(program, weston);
    QVERIFY2(!window.Content.isEmpty(), qPrintable(QStringLiteral("no main window in weston: ") + Stderr(program)));
    QCOMPARE(window.Title, QString::fromUtf8(MainTitle));
    QCOMPARE(window.Content.size(), X->Geometry(xWindow).size());
    QCOMPARE(window.Content.width(), ClientWidth);
    QVERIFY2(window.Surface.contains(window.Content), qPrintable(Describe(window.Surface)));
    QCOMPARE(weston.Places(), QList<int>{0}); // the first run on this display

    QImage shot, content;
    const bool same = X->WaitFor([&] {
        shot = weston.Screenshot();
        content = shot.copy(window.Content);
        return content == xContent;
    });
    if (const QString folder = qEnvironmentVariable("QUILLET_SHOTS"); !folder.isEmpty()) {
        shot.save(QDir(folder).filePath(QStringLiteral("wayland-screen.png")));
        content.save(QDir(folder).filePath(QStringLiteral("wayland-content.png")));
        xContent.save(QDir(folder).filePath(QStringLiteral("x-content.png")));
    }
    QVERIFY2(!shot.isNull(), "weston-screenshooter took no picture");
    QVERIFY2(same, "the content on Wayland is not the window's on X (QUILLET_SHOTS=folder keeps both)");

    QCOMPARE(Stderr(program), QString());
    QCOMPARE(Stderr(onX), QString());
}

// A second Quillet in the same compositor opens a window of its own, as
// large as the first, while the first stays where it is (where either
// goes is the compositor's to say: a client cannot place its window
// there); each holds a place of its own, and either ends alone.
void TestWayland::secondBesideTheFirst()
{
    TWeston weston;
    QVERIFY2(weston.Start(TWeston::Headless), qPrintable(weston.Log()));
    QProcess first, second;
    auto stop = qScopeGuard([&] {
        Stop(second);
        Stop(first);
    });
    const TToplevel one = Start(first, weston);
    QVERIFY2(!one.Content.isEmpty(), qPrintable(QStringLiteral("no first window: ") + Stderr(first)));
    const TToplevel two = Start(second, weston);
    QVERIFY2(!two.Content.isEmpty(), qPrintable(QStringLiteral("no second window: ") + Stderr(second)));
    QCOMPARE(two.Title, one.Title);
    QCOMPARE(two.Content.size(), one.Content.size());
    QCOMPARE(weston.WaitForWindow(first).Surface, one.Surface);
    QCOMPARE(weston.Places(), (QList<int>{0, 1}));

    // The first ends; the second goes on, its window where it was.
    QCOMPARE(::kill(pid_t(first.processId()), SIGTERM), 0);
    QVERIFY(first.waitForFinished(10000));
    QCOMPARE(weston.Places(), QList<int>{1});
    QCOMPARE(second.state(), QProcess::Running);
    QCOMPARE(weston.WaitForWindow(second).Surface, two.Surface);
    QCOMPARE(weston.Toplevels().size(), 1);

    QCOMPARE(Stderr(first), QString());
    QCOMPARE(Stderr(second), QString());
}

// A click on its title bar gives the window the keyboard, as it would the
// person's; the focus is on Stop at start-up. Shift+Tab to the status
// strip and Space open the status panel, and the window grows as on X, to
// the same picture; Space closes it again; Tab twice to Start and Space,
// and the sweep draws.
void TestWayland::byKeys()
{
    // On X first, the same keys: the picture to compare with.
    QImage xOpen;
    {
        QTemporaryDir xRuntime;
        QProcess onX;
        auto stopX = qScopeGuard([&] { Stop(onX); });
        const XWindow xWindow = StartOnX(onX, *X, xRuntime);
        QVERIFY2(xWindow, "no main window on X");
        X->Focus(xWindow); // what a window manager does for a new window
        X->Chord(XK_Shift_L, XK_Tab);
        X->Tap(XK_space);
        QVERIFY2(X->WaitFor([&] {
            const QImage before = xOpen;
            QTest::qWait(100);
            xOpen = X->Grab(xWindow);
            return xOpen.width() == OpenClientWidth && xOpen == before;
        }),
                 "Space on the strip did not open the panel on X");
    }

    TWeston weston;
    QVERIFY2(StartNested(weston), qPrintable(weston.Log()));
    QProcess program;
    auto stop = qScopeGuard([&] { Stop(program); });
    const TToplevel window = Start(program, weston);
    QVERIFY2(!window.Content.isEmpty(), qPrintable(QStringLiteral("no main window in weston: ") + Stderr(program)));
    const int menuHeight = window.Content.height() - ClientHeight;
    const QRect chart(window.Content.topLeft() + QPoint(1, menuHeight + 10), QSize(553, 316));

    weston.SettledScreenshot();                        // its shell's animations move what a click meets
    X->MoveTo(FNested.bottomRight() + QPoint(20, 20)); // off weston's screen, then on it
    X->Click(OnX(QPoint(window.Surface.center().x(), (window.Surface.top() + window.Content.top()) / 2)));
    X->Chord(XK_Shift_L, XK_Tab);
    X->Tap(XK_space);
    TToplevel open;
    QVERIFY2(X->WaitFor([&] { return (open = weston.WaitForWindow(program)).Content.width() == OpenClientWidth; }),
             "Space on the strip did not open the panel");
    QCOMPARE(open.Content.height(), window.Content.height());
    X->MoveTo(OnX(QPoint(TWeston::NestedSize.width() / 2, 8))); // weston's pointer on its panel, off the window
    const QImage openShot = weston.SettledScreenshot();
    if (const QString folder = qEnvironmentVariable("QUILLET_SHOTS"); !folder.isEmpty()) {
        openShot.save(QDir(folder).filePath(QStringLiteral("wayland-panel.png")));
        xOpen.save(QDir(folder).filePath(QStringLiteral("x-panel.png")));
    }
    QVERIFY2(openShot.copy(open.Content) == xOpen,
             "the window with its panel open is not as on X (QUILLET_SHOTS=folder keeps both)");

    X->Tap(XK_space);
    QVERIFY2(X->WaitFor([&] { return weston.WaitForWindow(program).Content.width() == ClientWidth; }),
             "Space on the strip did not close the panel");
    const QImage still = weston.SettledScreenshot().copy(chart);
    X->Tap(XK_Tab);
    X->Tap(XK_Tab);
    X->Tap(XK_space);
    QImage drawn;
    QVERIFY2(X->WaitFor([&] { return (drawn = weston.Screenshot().copy(chart)) != still; }),
             "Tab, Tab and Space did not start a sweep");
    QImage shot;
    QVERIFY2(X->WaitFor([&] { return (shot = weston.Screenshot()).copy(chart) != drawn; }), "the sweep stands still");
    if (const QString folder = qEnvironmentVariable("QUILLET_SHOTS"); !folder.isEmpty())
        shot.save(QDir(folder).filePath(QStringLiteral("wayland-sweep.png")));
    QCOMPARE(Stderr(program), QString());
}

void TestWayland::endsAsOnX_data()
{
    QTest::addColumn<int>("signal"); // 0: the window's close box
    QTest::newRow("close box") << 0;
    QTest::newRow("SIGTERM") << int(SIGTERM);
}

// Closed by its close box (on X the window manager's, here the one the
// program draws) or ended by SIGTERM, the program ends as it does on X:
// with the same exit status and code, its lock file gone, and nothing on
// stderr.
void TestWayland::endsAsOnX()
{
    QFETCH(int, signal);
    auto end = [&](QProcess &Program, const std::function<void()> &Close) {
        if (signal)
            ::kill(pid_t(Program.processId()), signal);
        else
            Close();
        return Program.state() == QProcess::NotRunning || Program.waitForFinished(20000);
    };

    QTemporaryDir xRuntime;
    QProcess onX;
    auto stopX = qScopeGuard([&] { Stop(onX); });
    const XWindow xWindow = StartOnX(onX, *X, xRuntime);
    QVERIFY2(xWindow, "no main window on X");
    QVERIFY2(end(onX, [&] { X->Close(xWindow); }), "the program did not end on X");

    TWeston weston;
    QVERIFY2(StartNested(weston), qPrintable(weston.Log()));
    QProcess program;
    auto stop = qScopeGuard([&] { Stop(program); });
    const TToplevel window = Start(program, weston);
    QVERIFY2(!window.Content.isEmpty(), qPrintable(QStringLiteral("no main window in weston: ") + Stderr(program)));
    QCOMPARE(weston.LockFiles().size(), 1);
    QVERIFY2(end(program,
                 [&] {
                     weston.SettledScreenshot();
                     // The close box, at the title bar's right end.
                     const QPoint box(window.Surface.right() - 16, (window.Surface.top() + window.Content.top()) / 2);
                     X->MoveTo(FNested.bottomRight() + QPoint(20, 20));
                     X->Click(OnX(box));
                 }),
             "the program did not end in weston");

    QCOMPARE(Stderr(program), QString());
    QCOMPARE(Stderr(onX), QString());
    QCOMPARE(program.exitStatus(), onX.exitStatus());
    QCOMPARE(program.exitCode(), onX.exitCode());
    QCOMPARE(program.exitStatus(), signal ? QProcess::CrashExit : QProcess::NormalExit); // by the signal, as sent
    QCOMPARE(weston.LockFiles(), QStringList());
    QCOMPARE(QDir(xRuntime.path()).entryList(Locks, QDir::Files | QDir::Hidden), QStringList());
}

QUILLET_TEST_MAIN(TestWayland, QCoreApplication)
#include "tst_wayland.moc"
