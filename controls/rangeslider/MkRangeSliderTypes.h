#pragma once

#include <QFlags>
#include <QList>
#include <QPoint>

#include <stdexcept>
#include <string>

enum TmkOrientation : quint8 { rsHorizontal = 0, rsVertical = 1 };

// The side of the ruler the thumbs' tips point to.
enum TmkTickStyle : quint8 { rsBottomRight = 0, rsTopLeft = 1 };

enum TmkThumbStyle : quint8 { rsStandard = 0, rsTriangle = 1, rsCorner = 2, rsArrow = 3 };

// The key codes the control's key handling takes (the arrows), and the code
// that replaces an arrow it has handled.
enum TmkKeyCode : quint16 { rsKeyLeft = 37, rsKeyUp = 38, rsKeyRight = 39, rsKeyDown = 40, rsKeyHandled = 12 };

// The outline of a thumb. Origin is the anchor: the point put on the ruler
// at the thumb's value.
struct TmkPointsArray
{
    QPoint Origin;
    QList<QPoint> Points;
};

// Misuse of a range slider: a range that would be empty, or a thumb drawn
// without its slider.
class EmkRangeSlider : public std::runtime_error
{
public:
    explicit EmkRangeSlider(const std::string &Message) : std::runtime_error(Message) {}
};

// While a form applies a slider's stored properties the slider is "loading":
// positions are stored raw and nothing is drawn or announced.
enum TmkComponentStateFlag : quint8 {
    csLoading = 0x01,
    csReading = 0x02,
    csUpdating = 0x04,
    csDesigning = 0x08,
};
Q_DECLARE_FLAGS(TmkComponentState, TmkComponentStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TmkComponentState)
