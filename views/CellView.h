#pragma once

#include "ChartPlot.h"
#include "PhaseFacts.h"

#include <vector>

class TLayerChart;
struct TCellSetup;
struct TLabTick;
struct TPreset;

// The ranges of the chart's value axes for a cell, and of its current: the
// form's for the plain model; for a preset, ranges that hold its sweeps at
// the book's currents (and in the burst mode) with their spikes to the
// cutoff.
struct TCellAxes
{
    double VLo = -70, VHi = 40;      // membrane potential (Scale1Y), mV
    double ILo = 0, IHi = 100;       // current (Scale2Y, and the current slider), pA
    int ISteps = 400;                // the current slider's steps over its range
    int IScaleSteps = 5;             // its numbered scale steps
    double ULo = -40, UHi = 80;      // recovery (Scale3Y), pA
    double PhaseVLo = -60, PhaseVHi = 40, PhaseULo = -40, PhaseUHi = 80; // the phase plane (Scale4X, Scale4Y)
};

// Cell is null for the plain model.
TCellAxes CellAxes(const TPreset *Cell);

// Sets the value axes of layers 1 to 4 to Axes (the time axis is left as it is).
void ApplyCellAxes(TLayerChart &Chart, const TCellAxes &Axes);

// Adds a tick of a cell's sweep: for each row a line from the row before
// it in each layer, in the order 4, 3, 2, 1, so that layer 1 is active
// after it. A spike between two rows rises to the cell's cutoff at its
// instant and falls to the reset, as the book draws it; the phase plane
// runs to the cutoff and jumps to the reset point. Does not repaint.
void AddLabRows(TLayerChart &Chart, const TLabTick &Tick, const TCellSetup &Setup);

// What one tick of a cell's sweep does to the chart, as DrawTick does for
// the plain model: painting suppressed, the rows added, the chart cleared
// at the sweep's end, painting enabled again (one repaint).
void DrawLabTick(TLayerChart &Chart, const TLabTick &Tick, const TCellSetup &Setup);

// The phase plane's guides at the model's current: the v-nullcline, the
// u-nullcline of the cell's rule (in two pieces where b switches), sampled
// over VLo..VHi, and the equilibria, dots where stable and rings where not.
std::vector<TChartGuide> PhaseGuides(const TPhaseModel &Model, double VLo, double VHi);

// Layer 4's guides for Model over the phase plane's v axis.
void ShowPhaseGuides(TLayerChart &Chart, const TPhaseModel &Model);

// The guides' colours: the figures' of quillet-trace.
namespace PhaseColour {
inline constexpr QRgb VNullcline = qRgb(230, 120, 0);
inline constexpr QRgb UNullcline = qRgb(128, 0, 160);
inline constexpr QRgb Equilibrium = qRgb(0, 0, 0);
} // namespace PhaseColour
