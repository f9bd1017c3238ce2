#pragma once

#include <QList>

class QWidget;

// The application's style with two changes for the main window's controls:
// a scrollbar with the focus is framed in the highlight colour (the style
// draws no focus mark on one, and a bar 9 pixels high leaves no room
// inside), and a titled group box draws its frame through the middle of its
// title, so the frame keeps clear of the controls placed just below it.
// The style is freed with Owner.
void ApplyWindowStyle(QWidget *Owner, const QList<QWidget *> &Controls);
