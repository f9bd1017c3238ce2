#include "XSession.h"

#include <QTest>

#include <X11/Xlib.h>

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

Window Search(Display *d, Window w, const QByteArray &Title)
{
    char *name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        const bool match = Title == name;
        XFree(name);
        XWindowAttributes a{};
        if (match && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable)
            return w;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && !found; ++i)
            found = Search(d, children[i], Title);
        if (children)
            XFree(children);
    }
    return found;
}

} // namespace

TXSession::TXSession() : FDisplay(XOpenDisplay(nullptr))
{
    int event = 0, error = 0, major = 0, minor = 0;
    FHasXTest = FDisplay && XTestQueryExtension(FDisplay, &event, &error, &major, &minor);
}

TXSession::~TXSession()
{
    if (FDisplay)
        XCloseDisplay(FDisplay);
}

XWindow TXSession::FindWindow(const QByteArray &Title) const
{
    return Search(FDisplay, DefaultRootWindow(FDisplay), Title);
}

XWindow TXSession::WaitForWindow(const QByteArray &Title, int TimeoutMs) const
{
    Window w = 0;
    for (int waited = 0; !w && waited < TimeoutMs; waited += 50) {
        w = FindWindow(Title);
        if (!w)
            QTest::qWait(50);
    }
    return w;
}

bool TXSession::WaitUntilGone(const QByteArray &Title, int TimeoutMs) const
{
    for (int waited = 0; waited < TimeoutMs; waited += 50) {
        if (!FindWindow(Title))
            return true;
        QTest::qWait(50);
    }
    return false;
}

QRect TXSession::Geometry(XWindow w) const
{
    XWindowAttributes a{};
    XGetWindowAttributes(FDisplay, w, &a);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(FDisplay, w, DefaultRootWindow(FDisplay), 0, 0, &x, &y, &child);
    return QRect(x, y, a.width, a.height);
}

void TXSession::Focus(XWindow w)
{
    XSetInputFocus(FDisplay, w, RevertToParent, CurrentTime);
    Settle();
}

void TXSession::Settle()
{
    XSync(FDisplay, False);
    QTest::qWait(60);
}

void TXSession::MoveTo(QPoint Screen)
{
    XTestFakeMotionEvent(FDisplay, -1, Screen.x(), Screen.y(), CurrentTime);
    Settle();
}

void TXSession::Press(int Button)
{
    XTestFakeButtonEvent(FDisplay, unsigned(Button), True, CurrentTime);
    Settle();
}

void TXSession::Release(int Button)
{
    XTestFakeButtonEvent(FDisplay, unsigned(Button), False, CurrentTime);
    Settle();
}

void TXSession::Click(QPoint Screen, int Button)
{
    MoveTo(Screen);
    Press(Button);
    Release(Button);
}

void TXSession::KeyDown(unsigned long KeySym)
{
    XTestFakeKeyEvent(FDisplay, XKeysymToKeycode(FDisplay, KeySym), True, CurrentTime);
    Settle();
}

void TXSession::KeyUp(unsigned long KeySym)
{
    XTestFakeKeyEvent(FDisplay, XKeysymToKeycode(FDisplay, KeySym), False, CurrentTime);
    Settle();
}

void TXSession::Tap(unsigned long KeySym)
{
    KeyDown(KeySym);
    KeyUp(KeySym);
}

void TXSession::Close(XWindow w)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(FDisplay, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(FDisplay, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(FDisplay, w, False, NoEventMask, &e);
    Settle();
}

QImage TXSession::Grab(XWindow w) const
{
    XSync(FDisplay, False);
    const QRect g = Geometry(w);
    XImage *x = XGetImage(FDisplay, w, 0, 0, unsigned(g.width()), unsigned(g.height()), AllPlanes, ZPixmap);
    if (!x)
        return {};
    QImage image(g.width(), g.height(), QImage::Format_RGB32);
    for (int y = 0; y < g.height(); ++y)
        for (int xx = 0; xx < g.width(); ++xx) {
            const unsigned long p = XGetPixel(x, xx, y);
            image.setPixel(xx, y, qRgb(int((p & x->red_mask) >> 16), int((p & x->green_mask) >> 8), int(p & x->blue_mask)));
        }
    XDestroyImage(x);
    return image;
}
