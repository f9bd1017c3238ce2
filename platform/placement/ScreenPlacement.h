#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window opens and grows: at its designed place where the whole
// frame fits the screen's available area, otherwise as near to it as fits.
//
// The top-left for a frame of FrameSize wanted at Wanted inside Available:
// Wanted itself where the frame fits there; otherwise moved the least
// distance that makes it fit; along a side where it cannot fit at all, the
// available area's start.
QPoint FitInto(QPoint Wanted, QSize FrameSize, const QRect &Available);

// Where the top-level Window's frame, grown by Growth (room it will take
// later, such as a panel that opens), goes when wanted at Wanted: on the
// screen that holds Wanted (else the window's own screen, else the primary
// screen), as FitInto places it.
QPoint PlaceFor(const QWidget *Window, QPoint Wanted, QSize Growth = {});

// Moves the top-level Window there, and once more when it is first shown,
// since only then does its frame (a title bar, borders) have its size.
void PlaceOnScreen(QWidget *Window, QPoint Wanted, QSize Growth = {});
