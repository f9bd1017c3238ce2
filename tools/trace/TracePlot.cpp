#include "TracePlot.h"

#include "ChartLayers.h"
#include "LayerChart.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace {

const QColor Grey(128, 128, 128), Blue(0, 0, 255);

// A range that holds Lo..Hi, widened to whole multiples of Step.
std::pair<double, double> Fit(double Lo, double Hi, double Step)
{
    double lo = std::floor(Lo / Step) * Step, hi = std::ceil(Hi / Step) * Step;
    if (hi <= lo)
        hi = lo + Step;
    return {lo, hi};
}

void Polyline(TLayerChart &Chart, int Layer, const QColor &Colour, int Width, const std::vector<QPointF> &Points)
{
    Chart.setActiveLayer(Layer);
    Chart.setDataColor(Colour);
    Chart.setLineWidth(Width);
    for (std::size_t i = 0; i < Points.size(); ++i)
        i == 0 ? Chart.MoveTo(Points[i].x(), Points[i].y()) : Chart.DrawTo(Points[i].x(), Points[i].y());
}

// The time view: the window's chart after start-up, its axes widened where
// this run's values go past the window's fixed ranges.
void TimeView(TLayerChart &Chart, const TTraceOptions &o, const TPlotData &Data)
{
    StartUpChart(Chart, double(Data.Model.T), o.WindowLo, o.WindowHi);
    double vLo = -70, vHi = 40, iLo = 0, iHi = 100;
    for (const TTickResult &t : Data.LastSweep) {
        vLo = std::min({vLo, t.Membrane.y0, t.Membrane.y1});
        vHi = std::max({vHi, t.Membrane.y0, t.Membrane.y1});
        iLo = std::min(iLo, t.Current.y1);
        iHi = std::max(iHi, t.Current.y1);
    }
    const auto [lo, hi] = Fit(vLo, vHi, 10);
    Chart.Scale1Y().AssignRange(lo, hi);
    // The window's current axis spans 0 to 100 pA; a stronger current gets
    // headroom, a hyperpolarising one room below 0.
    if (iHi > 100 || iLo < 0)
        Chart.Scale2Y().AssignRange(iLo < 0 ? Fit(iLo * 1.1, 0, 100).first : 0,
                                    iHi > 100 ? Fit(0, iHi * 1.1, 100).second : 100);
    for (const TTickResult &t : Data.LastSweep)
        AddTickSegments(Chart, t);
}

// The phase view, fitted to the trajectory, with both nullclines:
// v' = 0 where u = k (v - vr)(v - vt) + I, and u' = 0 where u = b (v - vr).
void PhaseView(TLayerChart &Chart, const TPlotData &Data)
{
    StartUpChart(Chart, double(Data.Model.T), 1, 1);
    Chart.setCaption(QStringLiteral("v[mVolt]"));
    for (int layer = 1; layer <= 3; ++layer) {
        Chart.setLayerVisible(layer, false);
        Chart.ScaleX(layer).setVisible(false);
        Chart.ScaleY(layer).setVisible(false);
    }
    Chart.setLayerVisible(4, true);
    Chart.Scale4X().setVisible(true);
    Chart.Scale4Y().setVisible(true);
    for (int i = 1; i <= 2; ++i)
        Chart.CrossHair(i).setMode(TCrossHairMode::chOff);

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
    for (int layer : {4, 5, 6})
        Chart.SetRange(layer, xLo, yLo, xHi, yHi);
    Chart.Scale4Y().setCaption(QStringLiteral("Recovery u"));
    for (int layer : {5, 6}) {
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
    Polyline(Chart, 5, Grey, 1, vNull);
    Polyline(Chart, 6, Grey, 1, uNull);
    for (const TTickResult &t : Data.LastSweep) {
        Chart.setActiveLayer(4);
        Chart.setDataColor(QColor(0, 128, 128));
        Chart.setLineWidth(1);
        Chart.MoveTo(t.Phase.x0, t.Phase.y0);
        Chart.DrawTo(t.Phase.x1, t.Phase.y1);
    }
}

// The f-I curve: the firing rate against the current, on the window's
// frame with axes of its own.
void CurveView(TLayerChart &Chart, const TTraceOptions &o, const TPlotData &Data)
{
    const TFiRange &fi = *o.Fi;
    double rateHi = 10;
    for (const auto &[current, rate] : Data.Curve)
        rateHi = std::max(rateHi, rate);
    Chart.setCaption(QStringLiteral("Input current (pA)"));
    Chart.Scale1X().AssignRange(fi.Lo, fi.Hi > fi.Lo ? fi.Hi : fi.Lo + 1);
    Chart.Scale1Y().AssignRange(0, Fit(0, rateHi * 1.05, 10).second);
    Chart.Scale1Y().setCaption(QStringLiteral("Firing rate (Hz)"));
    for (int layer = 2; layer <= 4; ++layer) {
        Chart.setLayerVisible(layer, false);
        Chart.ScaleX(layer).setVisible(false);
        Chart.ScaleY(layer).setVisible(false);
    }
    for (int i = 1; i <= 2; ++i)
        Chart.CrossHair(i).setMode(TCrossHairMode::chOff);
    std::vector<QPointF> points;
    for (const auto &[current, rate] : Data.Curve)
        points.emplace_back(current, rate);
    Polyline(Chart, 1, Blue, 2, points);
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
