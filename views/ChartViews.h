#pragma once

#include "ChartLayers.h"

#include <QString>

#include <optional>

class TLayerChart;

// What the chart shows: the time view (membrane potential and current
// against time), the same with the recovery variable, the phase plane
// (membrane potential against recovery), or an f-I curve on layer 1's frame.
enum class TChartView { Time, TimeWithRecovery, Phase, FiCurve };

// The texts a view puts on the chart: its title, and captions for the axes
// of its main layer (layer 1's in the time views and the f-I view, layer
// 4's in the phase view); an axis without one keeps the caption it has.
struct TViewTexts
{
    QString Title;
    std::optional<QString> XCaption;
    std::optional<QString> YCaption;
};

// The window's texts for a view: the titles "Time[mSec]" and "v[mVolt]",
// the axes' captions as the form has them; the f-I view's own.
TViewTexts FormTexts(TChartView View);

// Shows the view's layers and axes among the window's four layers and hides
// the others, and writes the view's texts. Layers above 4, the ranges and
// the crosshairs are left as they are.
void ApplyView(TLayerChart &Chart, TChartView View, const TViewTexts &Texts);
inline void ApplyView(TLayerChart &Chart, TChartView View)
{
    ApplyView(Chart, View, FormTexts(View));
}

// One trace switched on or off within the view: its layer and its value
// axis, nothing else.
void ShowTrace(TLayerChart &Chart, const TLayerStyle &Trace, bool Shown);

// The two teal lines that mark the current window: shown (as the window
// always has them) or not.
void ShowWindowMarks(TLayerChart &Chart, bool Shown);
