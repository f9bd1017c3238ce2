// The real program on X screens of the sizes students' laptops and desktops
// have, at the scale factors their settings ask for. Each screen is a
// virtual X server of its own; the program is started once per screen and
// scale, and looked at from outside.

#include "QuilletProgram.h"

#include <QScopeGuard>
#include <QStandardPaths>
#include <QProcess>
#include <QTest>

#include <memory>

namespace {


QString Describe(const QRect &r)
{
    return QStringLiteral("%1x%2 at (%3, %4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// A virtual X server with one screen of the given size.
struct TScreen
{
    QProcess Server;
    QByteArray Display;
    std::unique_ptr<TXSession> X;

    bool Start(QSize Size)
    {
        // -displayfd: the server picks a free display and names it on stdout.
        Server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                              QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                              QStringLiteral("%1x%2x24").arg(Size.width()).arg(Size.height())});
        if (!Server.waitForStarted())
            return false;
        QByteArray out;
        TXSession::WaitFor([&] {
            out += Server.readAllStandardOutput();
            return out.contains('\n') || Server.state() == QProcess::NotRunning;
        });
        if (!out.contains('\n'))
            return false;
        Display = ':' + out.trimmed();
        X = std::make_unique<TXSession>(Display);
        return X->IsOpen() && X->HasXTest();
    }

    ~TScreen()
    {
        X.reset();
        Server.terminate();
        Server.waitForFinished();
    }
};

} // namespace

class TestScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowsOnTheScreen_data();
    void windowsOnTheScreen();

private:
    TScreen *Screen(QSize Size);
    std::map<std::pair<int, int>, std::unique_ptr<TScreen>> FScreens;
};

void TestScreens::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        QSKIP("needs Xvfb (package xvfb) for screens of other sizes");
}

TScreen *TestScreens::Screen(QSize Size)
{
    auto &s = FScreens[{Size.width(), Size.height()}];
    if (!s) {
        s = std::make_unique<TScreen>();
        if (!s->Start(Size))
            return nullptr;
    }
    return s.get();
}

void TestScreens::windowsOnTheScreen_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("scale");
    for (const QSize size : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)})
        for (const double scale : {1.0, 1.5, 2.0})
            QTest::addRow("%dx%d at %g", size.width(), size.height(), scale) << size << scale;
}

// The main window lies on the screen with its status panel closed and open,
// and the About box opens on it too. Where the window is larger than the
// screen, it starts at the screen's top-left corner.
void TestScreens::windowsOnTheScreen()
{
    QFETCH(QSize, size);
    QFETCH(double, scale);
    TScreen *screen = Screen(size);
    QVERIFY2(screen, "cannot start a virtual X server");
    TXSession &X = *screen->X;
    const QRect desk(QPoint(0, 0), size);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(screen->Display));
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    auto stop = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
    });
    const XWindow window = StartQuillet(program, X, env);
    QVERIFY2(window, "no main window");
    const QRect closed = X.Geometry(window);
    const int menuHeight = closed.height() - qRound(ClientHeight * scale);
    // Along a side where the window with its panel open cannot fit, it
    // starts at the screen's edge; along the others it lies on the screen.
    const bool fitsAcross = OpenClientWidth * scale <= size.width(), fitsDown = closed.height() <= size.height();
    if (fitsAcross)
        QVERIFY2(closed.left() >= 0 && closed.right() < size.width(), qPrintable(Describe(closed)));
    else
        QVERIFY2(closed.left() == 0, qPrintable(Describe(closed)));
    if (fitsDown)
        QVERIFY2(closed.top() >= 0 && closed.bottom() < size.height(), qPrintable(Describe(closed)));
    else
        QVERIFY2(closed.top() == 0, qPrintable(Describe(closed)));
    if (!fitsAcross || !fitsDown)
        return;
    if (size.width() >= 1920 && scale == 1.0)
        QCOMPARE(closed.topLeft(), QPoint(980, 395)); // the designed place, where it fits

    // The panel opens; the window grows to the right, or to the left where
    // the screen ends.
    X.Focus(window);
    X.Click(closed.topLeft() + QPoint(closed.width() - qRound(10 * scale), menuHeight + closed.height() / 2));
    QRect open;
    QVERIFY2(X.WaitFor([&] { return (open = X.Geometry(window)).width() > closed.width(); }), "the panel did not open");
    QCOMPARE(open.width(), qRound(OpenClientWidth * scale));
    QVERIFY2(desk.contains(open), qPrintable(Describe(open)));

    // Help > about, by the mouse.
    const QRect item(open.topLeft() + QPoint(qRound(10 * scale), menuHeight + qRound(4 * scale)),
                     QSize(qRound(50 * scale), qRound(14 * scale)));
    const QImage menuClosed = X.GrabScreen(item);
    X.Click(open.topLeft() + QPoint(qRound(22 * scale), menuHeight / 2));
    QVERIFY2(X.WaitFor([&] { return X.GrabScreen(item) != menuClosed; }), "the Help menu did not open");
    X.Click(item.center());
    const XWindow about = X.WaitForWindow(AboutTitle);
    QVERIFY2(about, "no About box");
    const QRect box = X.Geometry(about);
    QVERIFY2(desk.contains(box), qPrintable(Describe(box)));
}

QTEST_GUILESS_MAIN(TestScreens)
#include "tst_screens.moc"
