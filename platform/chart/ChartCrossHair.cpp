#include "ChartCrossHair.h"

#include "LayerChart.h"

void TChartCrossHair::setLayer(int Value)
{
    if (Value < 1 || Value > TLayerChart::MaxLayers)
        throw EChartError("Crosshair layer must be 1 to 16");
    Set(FLayer, Value);
}

void TChartCrossHair::Changed()
{
    if (FChart)
        FChart->CrossHairChanged();
}
