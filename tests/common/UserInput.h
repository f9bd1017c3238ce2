#pragma once

// Input that travels the way a person's does. Mouse events enter at the
// top-level window and Qt delivers them to the widget under the pointer,
// which may pass them on to its parents; keys enter at the window and reach
// the widget that has the focus. Positions are given in the coordinates of
// a widget, for convenience, but nothing is sent to that widget directly.

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace UserInput {

// Shows the widget's window and makes it the active one, as a click on it
// would: without a window manager nothing else activates it.
inline bool ShowActive(QWidget *w)
{
    QWidget *top = w->window();
    top->show();
    top->activateWindow();
    return QTest::qWaitForWindowActive(top);
}

inline QWindow *WindowOf(QWidget *w)
{
    return w->window()->windowHandle();
}

inline QPoint InWindow(QWidget *w, QPoint At)
{
    return w->mapTo(w->window(), At);
}

inline void Press(QWidget *w, QPoint At, Qt::KeyboardModifiers Mods = {}, Qt::MouseButton Button = Qt::LeftButton)
{
    QTest::mousePress(WindowOf(w), Button, Mods, InWindow(w, At));
}

inline void Release(QWidget *w, QPoint At, Qt::KeyboardModifiers Mods = {}, Qt::MouseButton Button = Qt::LeftButton)
{
    QTest::mouseRelease(WindowOf(w), Button, Mods, InWindow(w, At));
}

// A pointer move; buttons still held from a Press stay held.
inline void Move(QWidget *w, QPoint At, Qt::KeyboardModifiers Mods = {})
{
    QTest::mouseEvent(QTest::MouseMove, WindowOf(w), Qt::NoButton, Mods, InWindow(w, At));
}

inline void Click(QWidget *w, QPoint At, Qt::KeyboardModifiers Mods = {}, Qt::MouseButton Button = Qt::LeftButton)
{
    QTest::mouseClick(WindowOf(w), Button, Mods, InWindow(w, At));
}

inline void Click(QWidget *w)
{
    Click(w, w->rect().center());
}

// A key pressed and released in the window of w: it goes to the focus widget.
inline void Key(QWidget *w, Qt::Key Key, Qt::KeyboardModifiers Mods = {})
{
    QTest::keyClick(WindowOf(w), Key, Mods);
}

// Presses Tab until Target is its window's focus widget; false if it
// never gets there (hidden, disabled, or no tab stop).
inline bool TabTo(QWidget *Target, int Limit = 40)
{
    QWidget *top = Target->window();
    for (int i = 0; i < Limit && top->focusWidget() != Target; ++i)
        Key(Target, Qt::Key_Tab);
    return top->focusWidget() == Target;
}

} // namespace UserInput
