#pragma once

#include "ChartSetting.h"

#include <QColor>

class TLayerChart;

enum class TCrossHairMode { chOff, chVert };

// A marker line of the chart: a vertical line over the plot area's full
// height at PosX, measured on its layer's x scale. Drawn over the traces,
// so moving it never redraws them.
class TChartCrossHair final : public TChartSetting
{
public:
    explicit TChartCrossHair(TLayerChart *Chart = nullptr) : TChartSetting(Chart) {}

    TCrossHairMode Mode() const { return FMode; }
    void setMode(TCrossHairMode Value) { Set(FMode, Value); }
    QColor Color() const { return FColor; }
    void setColor(const QColor &Value) { Set(FColor, Value); }
    Qt::PenStyle LineType() const { return FLineType; }
    void setLineType(Qt::PenStyle Value) { Set(FLineType, Value); }
    int LineWidth() const { return FLineWidth; }
    void setLineWidth(int Value) { Set(FLineWidth, Value); }
    double PosX() const { return FPosX; }
    void setPosX(double Value) { Set(FPosX, Value); }
    int Layer() const { return FLayer; }
    void setLayer(int Value);

private:
    void Changed() override;

    TCrossHairMode FMode = TCrossHairMode::chOff;
    QColor FColor = Qt::black;
    Qt::PenStyle FLineType = Qt::SolidLine;
    int FLineWidth = 1;
    double FPosX = 0;
    int FLayer = 1;
};
