#include "KeyboardAccess.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

#include <memory>

void InstallKeyboardAccess(QMainWindow *Window)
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
}
