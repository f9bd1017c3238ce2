#include "ChartViews.h"

#include "LayerChart.h"

#include <array>

namespace {

// Which of the window's four layers a view shows, and which of their axes.
struct TViewForm
{
    int MainLayer; // the layer whose axes the texts caption
    std::array<bool, WindowLayers> Layers, XAxes, YAxes;
};

// The recovery trace reads layer 1's time axis: its own is never shown.
const TViewForm &Form(TChartView View)
{
    static const TViewForm time{MembraneTrace.Layer, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}};
    static const TViewForm recovery{MembraneTrace.Layer, {1, 1, 1, 0}, {1, 1, 0, 0}, {1, 1, 1, 0}};
    static const TViewForm phase{PhaseTrace.Layer, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    static const TViewForm curve{FiCurve.Layer, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
    switch (View) {
    case TChartView::Time: return time;
    case TChartView::TimeWithRecovery: return recovery;
    case TChartView::Phase: return phase;
    case TChartView::FiCurve: return curve;
    }
    return time;
}

} // namespace

TViewTexts FormTexts(TChartView View)
{
    switch (View) {
    case TChartView::Time:
    case TChartView::TimeWithRecovery: return {QStringLiteral("Time[mSec]"), {}, {}};
    case TChartView::Phase: return {QStringLiteral("v[mVolt]"), {}, {}};
    case TChartView::FiCurve: return {QStringLiteral("Input current (pA)"), {}, QStringLiteral("Firing rate (Hz)")};
    }
    return {};
}

void ApplyView(TLayerChart &Chart, TChartView View, const TViewTexts &Texts)
{
    const TViewForm &f = Form(View);
    Chart.setCaption(Texts.Title);
    if (Texts.XCaption)
        Chart.ScaleX(f.MainLayer).setCaption(*Texts.XCaption);
    if (Texts.YCaption)
        Chart.ScaleY(f.MainLayer).setCaption(*Texts.YCaption);
    for (int layer = 1; layer <= WindowLayers; ++layer) {
        Chart.ScaleX(layer).setVisible(f.XAxes[layer - 1]);
        Chart.ScaleY(layer).setVisible(f.YAxes[layer - 1]);
        Chart.setLayerVisible(layer, f.Layers[layer - 1]);
    }
}

void ShowTrace(TLayerChart &Chart, const TLayerStyle &Trace, bool Shown)
{
    Chart.setLayerVisible(Trace.Layer, Shown);
    Chart.ScaleY(Trace.Layer).setVisible(Shown);
}

void ShowWindowMarks(TLayerChart &Chart, bool Shown)
{
    for (int i : {1, 2})
        Chart.CrossHair(i).setMode(Shown ? TCrossHairMode::chVert : TCrossHairMode::chOff);
}
