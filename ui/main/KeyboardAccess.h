#pragma once

#include <QList>

class QMainWindow;
class QScrollBar;

// What keeps the main window usable from the keyboard beyond its controls'
// own keys: F10 opens the menu bar's first shown menu, as in other desktop
// programs, and the scrollbars mark the focus (the platform style draws no
// mark on them).
void InstallKeyboardAccess(QMainWindow *Window, const QList<QScrollBar *> &Bars);
