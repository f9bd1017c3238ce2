#include "TracePlot.h"

#include "ChartDrawing.h"
#include "ChartForm.h"
#include "ChartViews.h"
#include "LayerChart.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace {

// A range that holds Lo..Hi, widened to whole multiples of Step.
std::pair<double, double> Fit(double Lo, double Hi, double Step)
{
    double lo = std::floor(Lo / Step) * Step, hi = std::ceil(Hi / Step) * Step;
    if (hi <= lo)
        hi = lo + Step;
    return {lo, hi};
}

// The time view: the window's chart after start-up, its axes widened where
// this run's values go past the window's fixed ranges.
void TimeView(TLayerChart &Chart, const TTraceOptions &o, const TPlotData &Data)
{
    StartUpChart(Chart, double(Data.Model.T), o.WindowLo, o.WindowHi);
    double vLo = -70, vHi = 40, iHi = 100;
    for (const TTickResult &t : Data.LastSweep) {
        vLo = std::min({vLo, t.Membrane.y0, t.Membrane.y1});
        vHi = std::max({vHi, t.Membrane.y0, t.Membrane.y1});
        iHi = std::max(iHi, t.Current.y1);
    }
    const auto [lo, hi] = Fit(vLo, vHi, 10);
    Chart.Scale1Y().AssignRange(lo, hi);
    if (iHi > 100) // the window's current axis ends at 100 pA; a stronger current gets headroom
        Chart.Scale2Y().AssignRange(0, Fit(0, iHi * 1.1, 100).second);
    for (const TTickResult &t : Data.LastSweep)
        AddTickSegments(Chart, t);
}

// The phase view, fitted to the trajectory, with both nullclines:
// v' = 0 where u = k (v - vr)(v - vt) + I, and u' = 0 where u = b (v - vr).
void PhaseView(TLayerChart &Chart, const TPlotData &Data)
{
    StartUpChart(Chart, double(Data.Model.T), 1, 1);
    TViewTexts texts = FormTexts(TChartView::Phase);
    texts.YCaption = QStringLiteral("Recovery u");
    ApplyView(Chart, TChartView::Phase, texts);
    ShowWindowMarks(Chart, false);

    double vLo = -60, vHi = 40, uLo = -40, uHi = 80;
    float current = 1;
    for (const TTickResult &t : Data.LastSweep) {
        vLo = std::min({vLo, t.Phase.x0, t.Phase.x1});
        vHi = std::max({vHi, t.Phase.x0, t.Phase.x1});
        uLo = std::min({uLo, t.Phase.y0, t.Phase.y1});
        uHi = std::max({uHi, t.Phase.y0, t.Phase.y1});
        current = std::max(current, t.I);
    }
    const auto [xLo, xHi] = Fit(vLo, vHi, 10);
    const auto [yLo, yHi] = Fit(uLo, uHi, 20);
    for (int layer : {PhaseTrace.Layer, VNullcline.Layer, UNullcline.Layer})
        Chart.SetRange(layer, xLo, yLo, xHi, yHi);
    for (int layer : {VNullcline.Layer, UNullcline.Layer}) {
        Chart.setLayerVisible(layer, true);
        Chart.ScaleX(layer).setVisible(false);
        Chart.ScaleY(layer).setVisible(false);
    }

    const TNeuronModel &m = Data.Model;
    std::vector<QPointF> vNull, uNull;
    for (int i = 0; i <= 400; ++i) {
        const double v = xLo + (xHi - xLo) * i / 400;
        vNull.emplace_back(v, double(m.k) * (v - m.vr) * (v - m.vt) + current);
        uNull.emplace_back(v, double(m.b) * (v - m.vr));
    }
    DrawPolyline(Chart, VNullcline, vNull);
    DrawPolyline(Chart, UNullcline, uNull);
    for (const TTickResult &t : Data.LastSweep)
        DrawSegment(Chart, PhaseTrace, t.Phase);
}

// The f-I curve: the firing rate against the current, on the window's
// frame with axes of its own.
void CurveView(TLayerChart &Chart, const TTraceOptions &o, const TPlotData &Data)
{
    const TFiRange &fi = *o.Fi;
    double rateHi = 10;
    for (const auto &[current, rate] : Data.Curve)
        rateHi = std::max(rateHi, rate);
    ApplyView(Chart, TChartView::FiCurve);
    ShowWindowMarks(Chart, false);
    Chart.Scale1X().AssignRange(fi.Lo, fi.Hi > fi.Lo ? fi.Hi : fi.Lo + 1);
    Chart.Scale1Y().AssignRange(0, Fit(0, rateHi * 1.05, 10).second);
    std::vector<QPointF> points;
    for (const auto &[current, rate] : Data.Curve)
        points.emplace_back(current, rate);
    DrawPolyline(Chart, FiCurve, points);
}

} // namespace

bool WritePlot(const TTraceOptions &o, const TPlotData &Data, QString &Error)
{
    TLayerChart chart;
    chart.resize(o.PlotSize);
    QFont arial(QStringLiteral("Arial")); // the window's font, which its chart inherits
    arial.setPixelSize(13);
    chart.setFont(arial);
    LoadChartForm(chart);
    if (o.Fi)
        CurveView(chart, o, Data);
    else if (o.Phase)
        PhaseView(chart, Data);
    else
        TimeView(chart, o, Data);

    QSaveFile file(o.PlotFile); // written under another name, renamed when complete
    if (!file.open(QIODevice::WriteOnly)) {
        Error = QStringLiteral("cannot write the picture %1: %2.").arg(o.PlotFile, file.errorString());
        return false;
    }
    const QSize size = o.PlotSize;
    if (QFileInfo(o.PlotFile).suffix().toLower() == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QStringLiteral("Quillet"));
        QPainter p(&svg);
        chart.RenderPicture(p);
    } else {
        QImage image(size, QImage::Format_RGB32);
        QPainter p(&image);
        chart.RenderPicture(p);
        p.end();
        if (!image.save(&file, "PNG")) {
            file.cancelWriting();
            Error = QStringLiteral("cannot write the picture %1: %2.").arg(o.PlotFile, file.errorString());
            return false;
        }
    }
    if (!file.commit()) {
        Error = QStringLiteral("cannot write the picture %1: %2.").arg(o.PlotFile, file.errorString());
        return false;
    }
    return true;
}
