#pragma once

#include "ChartLayers.h"

class TLayerChart;
struct TSegment;
struct TTickResult;

// One straight line in a trace's layer, colour and width: the style, then a
// pen move and a line. Does not repaint.
void DrawSegment(TLayerChart &Chart, const TLayerStyle &Trace, const TSegment &Segment);

// Adds one tick's four segments, one per trace, in the order 4 (phase
// plane), 3 (recovery), 2 (current), 1 (membrane).
void AddTickSegments(TLayerChart &Chart, const TTickResult &Tick);

// What one tick does to the chart: painting suppressed, the tick's segments
// added (unless the step diverged), the chart cleared at the sweep's end,
// painting enabled again, which repaints it once.
void DrawTick(TLayerChart &Chart, const TTickResult &Tick);
