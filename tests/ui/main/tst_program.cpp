// Starts the real quillet executable on the X display, finds its window by
// its title and closes it the way a window manager's close box does.

#include <QProcess>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace {

// Finds the program's window from outside by walking the X window tree depth first, then asks it
// to close and checks for a normal exit. FindByName() returns 0 if no viewable window has the
// title, and Attributes counts only when it returns a window. startsAndCloses() polls it from the
// root window, because the window appears some time after the process starts.
Window FindByName(Display *d, Window w, const QByteArray &Name, XWindowAttributes *Attributes)
{
    char *name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        const bool match = Name == name;
        XFree(name);
        // A titled window that is not yet viewable is passed over, so the caller keeps polling
        // until it is on screen.
        if (match && XGetWindowAttributes(d, w, Attributes) && Attributes->map_state == IsViewable)
            return w;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && !found; ++i)
            found = FindByName(d, children[i], Name, Attributes);
        if (children)
            XFree(children);
    }
    return found;
}

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT

private slots:
    void startsAndCloses();
};

void TestProgram::startsAndCloses()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display: ./test.sh runs the tests under xvfb-run");
    Display *d = XOpenDisplay(nullptr);
    QVERIFY2(d, "cannot open the X display");
    // Declared before the QProcess, so it is destroyed after it, and the display is also closed
    // when a check below returns early.
    const std::unique_ptr<Display, int (*)(Display *)> closeDisplay(d, XCloseDisplay);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Overrides any platform set in the environment; on another one there would be no X window to
    // find.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QUILLET_EXE), {});
    QVERIFY(program.waitForStarted());

    // Built from this test's own pointer size, 8 bytes giving "Quillet (64 Bit)", so test and
    // program must have the same word size.
    const QByteArray title = "Quillet (" + QByteArray::number(int(sizeof(void *) * 8)) + " Bit)";
    XWindowAttributes attributes{};
    Window window = 0;
    // Up to 200 waits of 50 ms, about 10 seconds in all.
    for (int i = 0; i < 200 && !window; ++i) {
        QTest::qWait(50);
        window = FindByName(d, DefaultRootWindow(d), title, &attributes);
    }
    QVERIFY2(window, "no window titled " + title);
    QCOMPARE(attributes.width, 687); // collapsed status panel

    // WM_DELETE_WINDOW: what the title bar's close box sends.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window, False, NoEventMask, &e);
    // XSendEvent only queues the request; without the flush it could stay in the buffer while the
    // test waits for the exit.
    XFlush(d);

    QVERIFY2(program.waitForFinished(30000), "the program did not end after its window closed");
    const QByteArray errors = program.readAllStandardError();
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0, errors.constData());
}

// Needs no GUI application of its own, so without a display the test can reach its skip.
QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
