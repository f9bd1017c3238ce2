#pragma once

// What of a chart's four window layers a person can see, as one string.

#include "LayerChart.h"

#include <QString>

// Visibility of layers 1..4, then of the scales 1X 1Y 2X 2Y 3X 3Y 4X 4Y:
// "1100 11110000" is the time view without the recovery trace.
inline QString ShownLayersAndScales(TLayerChart &c)
{
    QString s;
    for (int l = 1; l <= 4; ++l)
        s += c.LayerVisible(l) ? '1' : '0';
    s += ' ';
    for (int l = 1; l <= 4; ++l)
        s += QString(c.ScaleX(l).Visible() ? "1" : "0") + (c.ScaleY(l).Visible() ? "1" : "0");
    return s;
}
