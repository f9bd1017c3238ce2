#pragma once

// The main window's chart as start-up leaves it (four layers, eight scales,
// two crosshairs, layers 2 and 3 following layer 1's time axis, the time
// view with the recovery trace).

#include "ChartLayers.h"
#include "LayerChart.h"
#include "SweepEngine.h"

inline void ConfigureWindowChart(TLayerChart &c)
{
    c.resize(553, 316);
    LoadChartForm(c);
    c.Scale1X().setRangeHigh(1000);
    c.Scale2Y().setRangeHigh(100);
    c.CrossHair1().setPosX(1);
    c.CrossHair2().setPosX(1000);
    c.setL02xControlledBy(1);
    c.setL03xControlledBy(1);
    c.setCaption(QStringLiteral("Time[mSec]"));
    c.Scale2X().setVisible(true);
    c.Scale3X().setVisible(false);
    c.Scale4X().setVisible(false);
    c.Scale4Y().setVisible(false);
    c.setLayerVisible(4, false);
}
