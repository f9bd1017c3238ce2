#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window opens and grows: at its designed place where its whole
// frame (the title bar and borders a window manager adds) fits the screen's
// work area (the screen less its taskbars and panels), otherwise as near to
// it as fits.
//
// The top-left for a frame of FrameSize wanted at Wanted inside Available:
// Wanted itself where the frame fits there; otherwise moved the least
// distance that makes it fit; along a side where it cannot fit at all,
// aligned with the area's edge that Keep names (Qt::RightEdge,
// Qt::BottomEdge), else with its left or top edge.
QPoint FitInto(QPoint Wanted, QSize FrameSize, const QRect &Available, Qt::Edges Keep = {});

// The top-left of the Index-th window of a cascade whose first frame lies
// at Placed: Index steps down and across, or back up or to the left along
// a side where the area has no room for that, or not moved along a side
// where it has neither. The cascade starts again every CascadeLength windows.
QPoint Cascade(QPoint Placed, QSize FrameSize, const QRect &Available, int Index, int Step);
inline constexpr int CascadeLength = 8;

// How a top-level window is placed: its frame's top-left as designed; the
// room it takes later (a panel that opens); the edges it keeps on the work
// area along a side where it cannot fit; its place in the cascade of the
// program's windows on the display (0: the first).
struct TPlacement
{
    QPoint Wanted = {};
    QSize Growth = QSize(0, 0);
    Qt::Edges Keep = {};
    int CascadeIndex = 0;
};

// Where Window's frame goes, with a frame of Frame around it (the title bar
// and borders), as FitInto and Cascade place it, on the screen that holds
// the wanted place (else the window's own, else the primary): along a side
// where the frame grown by Growth cannot fit, the frame as it is now is
// fitted instead.
QPoint PlaceFor(const QWidget *Window, const TPlacement &Placement, const QMargins &Frame);

// The top-left of a top-level window's frame as it stands now.
QPoint FramePosition(const QWidget *Window);

// Moves the top-level Window's frame there, and again when it is shown and
// when its frame turns out wider than guessed. A window manager adds the
// frame only when the window is shown; asked, it tells its size before
// (on X), else only a moment after. Until a window's own frame is known,
// another of the program's windows' frame is the likely one.
void PlaceOnScreen(QWidget *Window, const TPlacement &Placement);
