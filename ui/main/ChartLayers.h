#pragma once

class TLayerChart;
struct TTickResult;

// The chart's settings as the main window's form defines them: margins,
// shadow, caption, the eight scales of layers 1 to 4 and the crosshairs.
// Start-up changes some of them afterwards.
void LoadChartForm(TLayerChart &Chart);

// Adds one tick's four segments, one per layer, in the order 4 (phase plane,
// teal), 3 (recovery, green), 2 (current, red, 2 px), 1 (membrane, blue):
// for each, the layer, colour and width, then a move and a line.
void AddTickSegments(TLayerChart &Chart, const TTickResult &Tick);
