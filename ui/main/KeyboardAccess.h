#pragma once

class QMainWindow;

// What keeps the main window usable from the keyboard beyond its controls'
// own keys: F10 opens the menu bar's first shown menu, as in other desktop
// programs, and a menu closed by Escape gives the focus back.
void InstallKeyboardAccess(QMainWindow *Window);
