#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <vector>

// One axis of a panel: its range, its round ticks and the tick step.
struct TAxis
{
    double Lo = 0, Hi = 1;
    QList<double> Ticks;
    double Step = 1;
};

// Ticks over exactly Lo..Hi, Spacing pixels apart at least where Pixels allow.
TAxis FixedAxis(double Lo, double Hi, double Pixels, double Spacing);
// A range holding Lo..Hi, widened to whole tick steps.
TAxis FittedAxis(double Lo, double Hi, double Pixels, double Spacing);
// Lo..Hi with a margin of Margin times the span on either side, ticks inside.
TAxis PaddedAxis(double Lo, double Hi, double Pixels, double Spacing, double Margin = 0.05);

// A panel's mapping from values to the figure's coordinates: x to the
// right, y upwards, the ranges onto Rect's edges.
struct TPanelMap
{
    QRectF Rect;
    TAxis X, Y;
    QPointF ToPoint(double x, double y) const
    {
        return {Rect.left() + (x - X.Lo) / (X.Hi - X.Lo) * Rect.width(),
                Rect.bottom() - (y - Y.Lo) / (Y.Hi - Y.Lo) * Rect.height()};
    }
};

// A polyline (figure coordinates) cut to Rect: one path whose sub-paths
// are the pieces inside, so nothing drawn reaches outside the rectangle.
QPainterPath ClippedPolyline(const std::vector<QPointF> &Points, const QRectF &Rect);
