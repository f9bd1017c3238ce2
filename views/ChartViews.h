#pragma once

#include "ChartLayers.h"

class TLayerChart;

// What the chart shows: the time view (membrane potential and current
// against time), the same with the recovery variable, the phase plane
// (membrane potential against recovery).
enum class TChartView { Time, TimeWithRecovery, Phase };

// Shows the view's layers and axes among the window's four layers, hides
// the others, and writes the view's title ("Time[mSec]" or "v[mVolt]"; the
// axes keep the form's captions). Layers above 4, the ranges and the
// crosshairs are left as they are.
void ApplyView(TLayerChart &Chart, TChartView View);

// One trace switched on or off within the view: its layer and its value
// axis, nothing else.
void ShowTrace(TLayerChart &Chart, const TLayerStyle &Trace, bool Shown);

// The two lines that mark the current window on the time axis shown, or
// left out (over the phase plane, where time has no axis).
void ShowWindowMarks(TLayerChart &Chart, bool Shown);
