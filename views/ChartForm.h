#pragma once

class TLayerChart;

// The chart's settings as the main window's form defines them: margins,
// shadow, caption, the eight scales of layers 1 to 4 and the crosshairs.
// Start-up changes some of them afterwards.
void LoadChartForm(TLayerChart &Chart);

// The chart's side of start-up, after the form's settings: the time axis
// [0, T], the current axis [0, 100], the crosshairs at the current window
// [WindowLo, WindowHi], layers 2 and 3 on layer 1's time axis, and the time
// view without the recovery trace. The window's start-up runs it; tests and
// benchmarks build the chart the program shows with LoadChartForm and it.
void StartUpChart(TLayerChart &Chart, double T, int WindowLo, int WindowHi);
