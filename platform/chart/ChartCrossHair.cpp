/*
 * Checks the crosshair's layer and tells its chart about changes.
 */
#include "ChartCrossHair.h"

#include "LayerChart.h"

void TChartCrossHair::setLayer(int Value)
{
    if (Value < 1 || Value > TLayerChart::MaxLayers)
        throw EChartError("Crosshair layer must be 1 to " + std::to_string(TLayerChart::MaxLayers) + ", not "
                          + std::to_string(Value));
    Set(FLayer, Value);
}

void TChartCrossHair::Changed()
{
    // The constructor's default leaves no chart to tell.
    if (FChart)
        FChart->CrossHairChanged();
}
