#pragma once

class TLayerChart;

// Base of the chart's groups of settings (scales, crosshairs): a setter
// stores a changed value and then tells the chart through Changed().
class TChartSetting
{
public:
    virtual ~TChartSetting() = default;

protected:
    explicit TChartSetting(TLayerChart *Chart) : FChart(Chart) {}
    TChartSetting(const TChartSetting &) = default;
    TChartSetting &operator=(const TChartSetting &) = default;

    template <typename V> void Set(V &Field, const V &Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Changed();
    }
    virtual void Changed() = 0;

    TLayerChart *FChart;
};
