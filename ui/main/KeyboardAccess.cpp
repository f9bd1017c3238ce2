#include "KeyboardAccess.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QShortcut>
#include <QStyleOption>

#include <memory>

namespace {

// The application's style, with a frame in the highlight colour around a
// scrollbar that has the focus.
class TFocusMarkStyle final : public QProxyStyle
{
public:
    void drawComplexControl(ComplexControl Control, const QStyleOptionComplex *Option, QPainter *Painter,
                            const QWidget *Widget) const override
    {
        QProxyStyle::drawComplexControl(Control, Option, Painter, Widget);
        if (Control == CC_ScrollBar && (Option->state & State_HasFocus)) {
            // A bar 9 pixels high leaves no room inside: the frame is its edge.
            Painter->save();
            Painter->setPen(Option->palette.color(QPalette::Active, QPalette::Highlight));
            Painter->setBrush(Qt::NoBrush);
            Painter->drawRect(Option->rect.adjusted(0, 0, -1, -1));
            Painter->restore();
        }
    }
};

} // namespace

void InstallKeyboardAccess(QMainWindow *Window, const QList<QScrollBar *> &Bars)
{
    // A menu closed by Escape leaves the keyboard focus in the menu bar, or
    // nowhere: it goes back to the control that had it before the menu opened.
    for (QAction *a : Window->menuBar()->actions()) {
        QMenu *menu = a->menu();
        if (!menu)
            continue;
        auto before = std::make_shared<QPointer<QWidget>>();
        QObject::connect(menu, &QMenu::aboutToShow, Window, [Window, before] {
            QWidget *w = QApplication::focusWidget();
            if (w && w->window() == Window && w != Window->menuBar())
                *before = w;
        });
        QObject::connect(menu, &QMenu::aboutToHide, Window, [Window, before] {
            QTimer::singleShot(0, Window, [Window, before] {
                QWidget *w = QApplication::focusWidget();
                if (*before && (*before)->isVisible() && (*before)->isEnabled() && (!w || w == Window->menuBar()))
                    (*before)->setFocus(Qt::MenuBarFocusReason);
            });
        });
    }

    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), Window);
    QObject::connect(f10, &QShortcut::activated, Window, [Window] {
        QMenuBar *bar = Window->menuBar();
        for (QAction *a : bar->actions())
            if (a->isVisible() && a->isEnabled()) {
                bar->setActiveAction(a); // opens its menu, with the keyboard in it
                return;
            }
    });

    auto *style = new TFocusMarkStyle;
    style->setParent(Window); // freed with the window
    for (QScrollBar *b : Bars)
        b->setStyle(style);
}
