#include "FrameExtents.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct TFree
{
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using TReply = std::unique_ptr<T, TFree>;

xcb_atom_t Atom(xcb_connection_t *c, const char *Name)
{
    const TReply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, uint16_t(std::strlen(Name)), Name), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property's 32-bit values: none when it is not set.
std::vector<uint32_t> Values(xcb_connection_t *c, xcb_window_t w, xcb_atom_t Property, xcb_atom_t Type)
{
    const TReply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, false, w, Property, Type, 0, 1024), nullptr));
    if (!r || r->type != Type || r->format != 32)
        return {};
    const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(r.get()));
    return {v, v + xcb_get_property_value_length(r.get()) / 4};
}

} // namespace

std::optional<QMargins> XFrameExtents(const QWidget *Window, bool AskFirst)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    const QWindow *handle = Window->windowHandle();
    if (!c || !handle || !handle->handle())
        return {};
    const auto w = xcb_window_t(handle->winId());
    static const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS"); // the program's one connection
    auto told = [&]() -> std::optional<QMargins> {
        const std::vector<uint32_t> v = Values(c, w, extents, XCB_ATOM_CARDINAL); // left, right, top, bottom
        if (v.size() != 4)
            return {};
        return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    };
    if (const auto known = told(); known || !AskFirst)
        return known;

    const TReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
    if (!geometry)
        return {};
    const xcb_window_t root = geometry->root;
    const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const std::vector<uint32_t> supported = Values(c, root, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    if (std::find(supported.begin(), supported.end(), request) == supported.end())
        return {};
    xcb_client_message_event_t question{};
    question.response_type = XCB_CLIENT_MESSAGE;
    question.format = 32;
    question.window = w;
    question.type = request;
    xcb_send_event(c, false, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&question));
    xcb_flush(c);
    // A window manager at work answers at once by setting the property; one
    // that does not within a moment is not waited for.
    QElapsedTimer clock;
    clock.start();
    do {
        if (const auto answer = told())
            return answer;
        QThread::msleep(2);
    } while (clock.elapsed() < 250);
    return {};
}
