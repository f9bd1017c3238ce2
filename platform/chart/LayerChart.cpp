#include "LayerChart.h"

#include "ChartAxes.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

TLayerChart::TLayerChart(QWidget *parent) : QWidget(parent)
{
    for (TLayer &l : FLayers) {
        l.X = TChartScale(this);
        l.Y = TChartScale(this);
        l.Y.setSide(TScaleSide::Left);
        // Only layer 1 shows its axes until told otherwise.
        const bool first = &l == &FLayers[0];
        l.X.setVisible(first);
        l.Y.setVisible(first);
    }
    for (TChartCrossHair &c : FCrossHairs)
        c = TChartCrossHair(this);
    setMouseTracking(true);
}

TLayerChart::~TLayerChart() = default;

void TLayerChart::CheckLayer(int Layer) const
{
    if (Layer < 1 || Layer > MaxLayers)
        throw EChartError("Layer must be 1 to 16, not " + std::to_string(Layer));
}

// --- state ------------------------------------------------------------------

void TLayerChart::setSuppressPaint(bool Value)
{
    if (Value == FSuppressPaint)
        return;
    FSuppressPaint = Value;
    if (!Value) {
        FEverPainted = true;
        Redraw();
    }
}

void TLayerChart::setActiveLayer(int Value)
{
    CheckLayer(Value);
    FActiveLayer = Value;
}

void TLayerChart::AddItem(double x, double y, bool Draw)
{
    FPlot.Add({x, y, FDataColor, quint8(FActiveLayer), quint8(std::min(FLineWidth, 255)), Draw});
}

void TLayerChart::MoveTo(double x, double y)
{
    AddItem(x, y, false);
}

void TLayerChart::DrawTo(double x, double y)
{
    AddItem(x, y, true);
}

void TLayerChart::ClearGraf()
{
    FPlot.Clear();
}

void TLayerChart::SetRange(int Layer, double xLo, double yLo, double xHi, double yHi)
{
    CheckLayer(Layer);
    FLayers[Layer - 1].X.AssignRange(xLo, xHi);
    FLayers[Layer - 1].Y.AssignRange(yLo, yHi);
    ApplyJoins();
    FFrameStale = true;
    FPlot.Invalidate();
}

bool TLayerChart::LayerVisible(int Layer) const
{
    CheckLayer(Layer);
    return FLayers[Layer - 1].Visible;
}

void TLayerChart::setLayerVisible(int Layer, bool Value)
{
    CheckLayer(Layer);
    if (FLayers[Layer - 1].Visible == Value)
        return;
    FLayers[Layer - 1].Visible = Value;
    PictureChanged(true);
}

TChartScale &TLayerChart::ScaleX(int Layer)
{
    CheckLayer(Layer);
    return FLayers[Layer - 1].X;
}

TChartScale &TLayerChart::ScaleY(int Layer)
{
    CheckLayer(Layer);
    return FLayers[Layer - 1].Y;
}

TChartCrossHair &TLayerChart::CrossHair(int Index)
{
    if (Index < 1 || Index > MaxCrossHairs)
        throw EChartError("Crosshair must be 1 to 4");
    return FCrossHairs[Index - 1];
}

int TLayerChart::xControlledBy(int Layer) const
{
    CheckLayer(Layer);
    return FLayers[Layer - 1].XControlledBy;
}

void TLayerChart::setXControlledBy(int Layer, int Controller)
{
    CheckLayer(Layer);
    if (Controller == Layer)
        Controller = 0;
    if (Controller != 0) {
        CheckLayer(Controller);
        if (FLayers[Controller - 1].XControlledBy != 0)
            throw EChartError("Layer " + std::to_string(Controller)
                              + " follows another layer and cannot control layer "
                              + std::to_string(Layer));
        for (int l = 1; l <= MaxLayers; ++l)
            if (FLayers[l - 1].XControlledBy == Layer)
                throw EChartError("Layer " + std::to_string(Layer)
                                  + " controls other layers and cannot follow layer "
                                  + std::to_string(Controller));
    }
    FLayers[Layer - 1].XControlledBy = Controller;
    ApplyJoins();
    PictureChanged(true);
}

void TLayerChart::ApplyJoins()
{
    for (TLayer &l : FLayers)
        if (l.XControlledBy != 0) {
            const TChartScale &master = FLayers[l.XControlledBy - 1].X;
            l.X.AssignRange(master.RangeLow(), master.RangeHigh());
        }
}

void TLayerChart::setCaption(const QString &Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    PictureChanged(false);
}

void TLayerChart::setCaptionPosX(int Value)
{
    if (Value == FCaptionPosX)
        return;
    FCaptionPosX = Value;
    PictureChanged(false);
}

void TLayerChart::setCaptionPosY(int Value)
{
    if (Value == FCaptionPosY)
        return;
    FCaptionPosY = Value;
    PictureChanged(false);
}

void TLayerChart::setMargins(const QMargins &Value)
{
    if (Value == FMargins)
        return;
    FMargins = Value;
    PictureChanged(true);
}

void TLayerChart::setShadowColor(const QColor &Value)
{
    FShadowColor = Value;
    PictureChanged(false);
}

void TLayerChart::setShadowBakColor(const QColor &Value)
{
    FShadowBakColor = Value;
    PictureChanged(false);
}

int TLayerChart::LayerItemCount(int Layer) const
{
    CheckLayer(Layer);
    return FPlot.LayerCount(Layer);
}

void TLayerChart::ScaleChanged()
{
    ApplyJoins();
    PictureChanged(true);
}

void TLayerChart::CrossHairChanged()
{
    // Crosshairs are an overlay: the cached pictures stay valid, and only
    // the strips where a line was and where it is now are painted again.
    if (FSuppressPaint)
        return;
    const std::array<QRect, MaxCrossHairs> now = CrossHairRects();
    for (int i = 0; i < MaxCrossHairs; ++i)
        if (now[i] != FCrossHairShown[i]) {
            update(FCrossHairShown[i]);
            update(now[i]);
        }
}

void TLayerChart::PictureChanged(bool Traces)
{
    // Rendered once at the next paint, however many settings change before it.
    FFrameStale = true;
    if (Traces)
        FPlot.Invalidate();
    if (!FSuppressPaint)
        update();
}

// --- geometry ---------------------------------------------------------------

QRect TLayerChart::PlotRect() const
{
    return rect().marginsRemoved(FMargins);
}

TPlotMap TLayerChart::Map(int Layer) const
{
    const TLayer &l = FLayers[Layer - 1];
    return TPlotMap(l.X.RangeLow(), l.X.RangeHigh(), l.Y.RangeLow(), l.Y.RangeHigh(), PlotRect().size());
}

QPointF TLayerChart::ValueToPixel(int Layer, double x, double y) const
{
    CheckLayer(Layer);
    return QPointF(PlotRect().topLeft()) + Map(Layer).ToPixel(x, y);
}

QPointF TLayerChart::PixelToValue(int Layer, QPointF Pixel) const
{
    CheckLayer(Layer);
    return Map(Layer).ToValue(Pixel - QPointF(PlotRect().topLeft()));
}

// --- rendering ----------------------------------------------------------------

// Brings the kept pictures up to date and asks for a repaint of what
// changed: the whole chart when the frame or the plot was drawn afresh, else
// only the bounds of the new lines.
void TLayerChart::Redraw()
{
    const bool frameChanged = UpdateFrame();
    const QRect plotChanged = UpdatePlot().translated(PlotRect().topLeft());
    if (frameChanged || plotChanged == PlotRect()) {
        update();
        return;
    }
    if (!plotChanged.isEmpty())
        update(plotChanged);
    // Crosshairs moved while painting was suppressed.
    const std::array<QRect, MaxCrossHairs> now = CrossHairRects();
    for (int i = 0; i < MaxCrossHairs; ++i)
        if (now[i] != FCrossHairShown[i]) {
            update(FCrossHairShown[i]);
            update(now[i]);
        }
}

void TLayerChart::LayerMaps(std::array<TPlotMap, MaxLayers> &Maps, std::array<bool, MaxLayers> &Visible) const
{
    for (int l = 1; l <= MaxLayers; ++l) {
        Maps[l - 1] = Map(l);
        Visible[l - 1] = FLayers[l - 1].Visible;
    }
}

QRect TLayerChart::UpdatePlot()
{
    std::array<TPlotMap, MaxLayers> maps;
    std::array<bool, MaxLayers> visible;
    LayerMaps(maps, visible);
    return FPlot.Update(PlotRect().size(), maps, visible);
}

TChartFrame TLayerChart::Frame() const
{
    TChartFrame f;
    f.Size = size();
    f.Plot = PlotRect();
    f.Background = palette().color(QPalette::Button);
    f.ShadowColor = FShadowColor;
    f.ShadowBakColor = FShadowBakColor;
    f.Font = font();
    f.TextColor = palette().color(QPalette::WindowText);
    f.Caption = FCaption;
    f.CaptionPosX = FCaptionPosX;
    f.CaptionPosY = FCaptionPosY;
    for (const TLayer &l : FLayers)
        for (const TChartScale *s : {&l.X, &l.Y})
            if (s->Visible())
                f.Scales.push_back(s);
    return f;
}

bool TLayerChart::UpdateFrame()
{
    if (!FFrameStale && FFrame.size() == size())
        return false;
    FFrameStale = false;
    FFrame = PaintChartFrame(Frame());
    return true;
}

void TLayerChart::RenderPicture(QPainter &p) const
{
    p.save();
    DrawChartFrame(p, Frame());
    p.restore();
    const QRect P = PlotRect();
    p.save();
    p.translate(P.topLeft());
    p.setClipRect(QRect(QPoint(0, 0), P.size()));
    p.fillRect(QRect(QPoint(0, 0), P.size()), Qt::white);
    std::array<TPlotMap, MaxLayers> maps;
    std::array<bool, MaxLayers> visible;
    LayerMaps(maps, visible);
    FPlot.DrawAll(p, P.size(), maps, visible);
    p.restore();
    p.save();
    DrawCrossHairs(p, CrossHairRects());
    p.restore();
}

// Where each crosshair's line falls now (an empty rectangle when it is off
// or not strictly inside its layer's x range: one on the range's edge would
// lie on the frame).
std::array<QRect, TLayerChart::MaxCrossHairs> TLayerChart::CrossHairRects() const
{
    std::array<QRect, MaxCrossHairs> rects;
    const QRect P = PlotRect();
    for (int i = 0; i < MaxCrossHairs; ++i) {
        const TChartCrossHair &c = FCrossHairs[i];
        if (c.Mode() != TCrossHairMode::chVert)
            continue;
        const TChartScale &X = FLayers[c.Layer() - 1].X;
        const double lo = std::min(X.RangeLow(), X.RangeHigh()), hi = std::max(X.RangeLow(), X.RangeHigh());
        if (!(c.PosX() > lo && c.PosX() < hi))
            continue;
        const int x = int(std::lround(ValueToPixel(c.Layer(), c.PosX(), 0).x()));
        const int reach = c.LineWidth() / 2 + 1;
        rects[i] = QRect(x - reach, P.top(), 2 * reach + 1, P.height()) & P;
    }
    return rects;
}

void TLayerChart::DrawCrossHairs(QPainter &p, const std::array<QRect, MaxCrossHairs> &Where) const
{
    const QRect P = PlotRect();
    p.setClipRect(P, Qt::IntersectClip);
    for (int i = 0; i < MaxCrossHairs; ++i) {
        if (Where[i].isEmpty())
            continue;
        const TChartCrossHair &c = FCrossHairs[i];
        const int x = int(std::lround(ValueToPixel(c.Layer(), c.PosX(), 0).x()));
        p.setPen(QPen(c.Color(), c.LineWidth(), c.LineType(), Qt::SquareCap));
        p.drawLine(x, P.top(), x, P.bottom());
    }
}

void TLayerChart::paintEvent(QPaintEvent *e)
{
    if (!FEverPainted)
        return; // nothing at all until painting is first enabled
    if (!FSuppressPaint) {
        UpdateFrame();
        UpdatePlot();
    }
    // Only the region asked for is copied from the kept pictures.
    QPainter p(this);
    const QRect P = PlotRect();
    for (const QRect &r : e->region()) {
        p.drawImage(r.topLeft(), FFrame, r);
        const QRect inPlot = r & P;
        if (!inPlot.isEmpty())
            p.drawImage(inPlot.topLeft(), FPlot.Image(), inPlot.translated(-P.topLeft()));
    }
    p.setClipRegion(e->region());
    FCrossHairShown = CrossHairRects();
    DrawCrossHairs(p, FCrossHairShown);
}

void TLayerChart::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    FFrameStale = true;
    FPlot.Invalidate();
}

void TLayerChart::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange)
        FFrameStale = true;
}

void TLayerChart::mouseMoveEvent(QMouseEvent *e)
{
    const QPointF pos = e->position();
    const bool inChart = PlotRect().contains(pos.toPoint());
    setCursor(inChart ? Qt::CrossCursor : Qt::ArrowCursor);
    const QPointF v = PixelToValue(FActiveLayer, pos);
    emit OnMouseMoveInChart(this, inChart, e->modifiers(), v.x(), v.y());
    QWidget::mouseMoveEvent(e);
}
