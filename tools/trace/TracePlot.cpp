#include "TracePlot.h"

#include "ChartDrawing.h"
#include "ChartForm.h"
#include "ChartViews.h"
#include "LayerChart.h"
#include "TraceFileWrite.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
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

// The picture's bytes in the format Format names ("png", "svg", "pdf"), made in
// memory, so that a failure is known before any file is touched. Empty, with
// Problem set, when the format's writer failed.
QByteArray Encode(TLayerChart &Chart, QSize Size, const QString &Format, QString &Problem)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (Format == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(Size);
        svg.setViewBox(QRect(QPoint(0, 0), Size));
        svg.setTitle(QStringLiteral("Quillet"));
        QPainter p;
        if (!p.begin(&svg)) {
            Problem = QStringLiteral("the SVG writer could not start");
            return {};
        }
        Chart.RenderPicture(p);
        if (!p.end()) {
            Problem = QStringLiteral("the SVG writer failed");
            return {};
        }
    } else if (Format == QLatin1String("pdf")) {
        // One page of the picture's size, a pixel to a point.
        QPdfWriter pdf(&buffer);
        pdf.setCreator(QStringLiteral("quillet-trace"));
        pdf.setTitle(QStringLiteral("Quillet"));
        pdf.setResolution(72);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        if (!pdf.setPageSize(QPageSize(QSizeF(Size), QPageSize::Point, QString(), QPageSize::ExactMatch))) {
            Problem = QStringLiteral("the PDF writer refused a %1x%2 point page").arg(Size.width()).arg(Size.height());
            return {};
        }
        QPainter p;
        if (!p.begin(&pdf)) {
            Problem = QStringLiteral("the PDF writer could not start");
            return {};
        }
        Chart.RenderPicture(p);
        if (!p.end()) {
            Problem = QStringLiteral("the PDF writer failed");
            return {};
        }
    } else {
        QImage image(Size, QImage::Format_RGB32);
        if (image.isNull()) {
            Problem = QStringLiteral("no memory for a %1x%2 image").arg(Size.width()).arg(Size.height());
            return {};
        }
        QPainter p(&image);
        Chart.RenderPicture(p);
        p.end();
        QImageWriter writer(&buffer, "png");
        if (!writer.write(image)) {
            Problem = writer.errorString();
            return {};
        }
    }
    if (bytes.isEmpty())
        Problem = QStringLiteral("the writer made no data");
    return bytes;
}

} // namespace

bool WritePlot(const TTraceOptions &o, const TPlotData &Data, const TPictureTarget &Target, QString &Error)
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

    QString problem;
    const QByteArray bytes = Encode(chart, o.PlotSize, QFileInfo(o.PlotFile).suffix().toLower(), problem);
    if (bytes.isEmpty()) {
        Error = QStringLiteral("cannot make the picture %1: %2. No file is written.").arg(QuotedName(Target.Path), problem);
        return false;
    }
    return WriteWhole(Target, bytes, Error);
}
