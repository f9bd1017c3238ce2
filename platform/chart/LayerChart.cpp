#include "LayerChart.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int AllocSize = 1000; // the item store grows this many items at a time
constexpr int TickLength = 4;
constexpr int LongTickLength = 8;
constexpr int ShadowOffset = 6;

// Clips the segment to Box (Liang-Barsky). False when nothing of it is left
// or it is not finite.
bool ClipLine(QPointF &a, QPointF &b, const QRectF &Box)
{
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y()))
        return false;
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - Box.left(), Box.right() - a.x(), a.y() - Box.top(), Box.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF a0 = a;
    a = a0 + QPointF(dx, dy) * t0;
    b = a0 + QPointF(dx, dy) * t1;
    return true;
}

// Value -> offset in pixels over Pixels - 1 steps (low at 0).
double MapValue(double v, double lo, double hi, int Pixels)
{
    const double span = hi - lo;
    return span != 0 ? (v - lo) / span * (Pixels - 1) : 0;
}

// A layer's value -> offset in a plot area of Size pixels: x grows to the
// right from RangeLow, y grows upwards from the bottom row.
QPointF MapPoint(const TChartScale &X, const TChartScale &Y, double x, double y, QSize Size)
{
    return {MapValue(x, X.RangeLow(), X.RangeHigh(), Size.width()),
            (Size.height() - 1) - MapValue(y, Y.RangeLow(), Y.RangeHigh(), Size.height())};
}

} // namespace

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
    if (FItems.size() == FItems.capacity())
        FItems.reserve(FItems.size() + AllocSize);
    FItems.push_back({x, y, FDataColor, quint8(FActiveLayer), quint8(std::min(FLineWidth, 255)), Draw});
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
    FItems.clear();
    FPlotStale = true;
}

void TLayerChart::SetRange(int Layer, double xLo, double yLo, double xHi, double yHi)
{
    CheckLayer(Layer);
    FLayers[Layer - 1].X.AssignRange(xLo, xHi);
    FLayers[Layer - 1].Y.AssignRange(yLo, yHi);
    ApplyJoins();
    FFrameStale = FPlotStale = true;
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
    return int(std::count_if(FItems.begin(), FItems.end(),
                             [Layer](const TChartItem &i) { return i.Layer == Layer; }));
}

void TLayerChart::ScaleChanged()
{
    ApplyJoins();
    PictureChanged(true);
}

void TLayerChart::CrossHairChanged()
{
    // Crosshairs are an overlay: the cached pictures stay valid.
    if (!FSuppressPaint)
        update();
}

void TLayerChart::PictureChanged(bool Traces)
{
    // Rendered once at the next paint, however many settings change before it.
    FFrameStale = true;
    if (Traces)
        FPlotStale = true;
    if (!FSuppressPaint)
        update();
}

// --- geometry ---------------------------------------------------------------

QRect TLayerChart::PlotRect() const
{
    return rect().marginsRemoved(FMargins);
}

QPointF TLayerChart::ValueToPixel(int Layer, double x, double y) const
{
    CheckLayer(Layer);
    const TLayer &l = FLayers[Layer - 1];
    const QRect P = PlotRect();
    return QPointF(P.topLeft()) + MapPoint(l.X, l.Y, x, y, P.size());
}

QPointF TLayerChart::PixelToValue(int Layer, QPointF Pixel) const
{
    CheckLayer(Layer);
    const TLayer &l = FLayers[Layer - 1];
    const QRect P = PlotRect();
    const double xSpan = l.X.RangeHigh() - l.X.RangeLow();
    const double ySpan = l.Y.RangeHigh() - l.Y.RangeLow();
    return {l.X.RangeLow() + (Pixel.x() - P.left()) * xSpan / std::max(P.width() - 1, 1),
            l.Y.RangeHigh() - (Pixel.y() - P.top()) * ySpan / std::max(P.height() - 1, 1)};
}

// --- rendering ----------------------------------------------------------------

void TLayerChart::Redraw()
{
    UpdateFrame();
    UpdatePlot();
    update();
}

void TLayerChart::UpdatePlot()
{
    const QRect P = PlotRect();
    if (P.width() <= 0 || P.height() <= 0)
        return;
    if (FPlotStale || FPlot.size() != P.size()) {
        FPlot = QImage(P.size(), QImage::Format_RGB32);
        FPlot.fill(Qt::white);
        FPlotted = 0;
        FPens.fill(QPointF());
        FPlotStale = false;
    }
    if (FPlotted < FItems.size())
        DrawItems(FPlot, FPlotted);
    FPlotted = FItems.size();
}

void TLayerChart::DrawItems(QImage &Plot, size_t From)
{
    QPainter p(&Plot);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Generous bounds, so that clipped lines keep their direction inside.
    const QRectF box(-Plot.width(), -Plot.height(), 3.0 * Plot.width(), 3.0 * Plot.height());
    QRgb penColor = 0;
    int penWidth = 0;
    for (size_t i = From; i < FItems.size(); ++i) {
        const TChartItem &item = FItems[i];
        QPointF &pen = FPens[item.Layer - 1];
        const QPointF to(item.x, item.y);
        if (item.Draw && FLayers[item.Layer - 1].Visible) {
            const TLayer &l = FLayers[item.Layer - 1];
            QPointF a = MapPoint(l.X, l.Y, pen.x(), pen.y(), Plot.size());
            QPointF b = MapPoint(l.X, l.Y, to.x(), to.y(), Plot.size());
            if (ClipLine(a, b, box)) {
                if (item.Color != penColor || item.Width != penWidth) {
                    penColor = item.Color;
                    penWidth = item.Width;
                    p.setPen(QPen(QColor::fromRgb(penColor), penWidth, Qt::SolidLine, Qt::SquareCap));
                }
                p.drawLine(QLineF(a, b).toLine());
            }
        }
        pen = to;
    }
}

void TLayerChart::UpdateFrame()
{
    if (!FFrameStale && FFrame.size() == size())
        return;
    FFrameStale = false;
    if (width() <= 0 || height() <= 0)
        return;
    FFrame = QImage(size(), QImage::Format_RGB32);
    FFrame.fill(palette().color(QPalette::Button));
    QPainter p(&FFrame);
    const QRect P = PlotRect();
    const QRect frame = P.adjusted(-1, -1, 1, 1);

    // A flying shadow: the plot area's outline, offset and detached.
    const QRect shadow = frame.translated(ShadowOffset, ShadowOffset);
    p.fillRect(shadow, FShadowColor);
    p.setPen(FShadowBakColor);
    p.drawRect(shadow.adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(frame.adjusted(0, 0, -1, -1));

    // Captions are placed first, so that no number is printed over one.
    const QList<TCaptionBox> captions = LayOutCaptions();
    for (const TLayer &l : FLayers) {
        if (l.X.Visible())
            DrawScale(p, l.X, captions);
        if (l.Y.Visible())
            DrawScale(p, l.Y, captions);
    }
    for (const TCaptionBox &c : captions) {
        p.setFont(c.Font);
        p.setPen(c.Color);
        p.drawText(c.Box, Qt::AlignCenter, c.Text);
    }
}

QRect TLayerChart::TCaptionBox::MeasureInk() const
{
    const QFontMetrics fm(Font);
    QRect ink = fm.tightBoundingRect(Text);
    // drawText centres the line box (ascent + descent) in Box.
    const int baseline = Box.top() + (Box.height() - fm.height()) / 2 + fm.ascent();
    const int left = Box.left() + (Box.width() - fm.horizontalAdvance(Text)) / 2;
    return ink.translated(left, baseline);
}

TLayerChart::TAxisLine TLayerChart::AxisLine(const TChartScale &s) const
{
    const QRect P = PlotRect();
    switch (s.Side()) {
    case TScaleSide::Bottom:
        return {{P.left() - 1, P.bottom() + 1 + s.ScalePos()}, {P.right() + 1, P.bottom() + 1 + s.ScalePos()}, +1};
    case TScaleSide::Top:
        return {{P.left() - 1, P.top() - 1 - s.ScalePos()}, {P.right() + 1, P.top() - 1 - s.ScalePos()}, -1};
    case TScaleSide::Left:
        return {{P.left() - 1 - s.ScalePos(), P.top() - 1}, {P.left() - 1 - s.ScalePos(), P.bottom() + 1}, -1};
    case TScaleSide::Right:
    default:
        return {{P.right() + 1 + s.ScalePos(), P.top() - 1}, {P.right() + 1 + s.ScalePos(), P.bottom() + 1}, +1};
    }
}

QList<TLayerChart::TCaptionBox> TLayerChart::LayOutCaptions() const
{
    QList<TCaptionBox> boxes;
    auto keepInside = [this](QRect &box) {
        box.moveLeft(std::clamp(box.left(), 0, std::max(0, width() - box.width())));
        box.moveTop(std::clamp(box.top(), 0, std::max(0, height() - box.height())));
    };

    if (!FCaption.isEmpty()) {
        // Right-justified at the horizontal centre plus CaptionPosX, its top
        // CaptionPosY above the chart's bottom edge.
        const QFontMetrics fm(font());
        QRect box(0, 0, fm.horizontalAdvance(FCaption), fm.height());
        box.moveRight(width() / 2 + FCaptionPosX);
        box.moveTop(height() - FCaptionPosY);
        keepInside(box);
        boxes << TCaptionBox{box, FCaption, font(), palette().color(QPalette::WindowText), {}};
    }

    for (const TLayer &l : FLayers)
        for (const TChartScale *s : {&l.X, &l.Y}) {
            if (!s->Visible() || s->Caption().isEmpty())
                continue;
            // Offset from the anchor (the axis's centre or its top-left end),
            // aligned there, and kept inside the chart.
            const TAxisLine axis = AxisLine(*s);
            const bool horizontal = s->Side() == TScaleSide::Bottom || s->Side() == TScaleSide::Top;
            const QPoint anchor = s->CaptionAnchor() == TCaptionAnchor::ScaleTopLeft
                                      ? axis.a
                                      : horizontal ? QPoint((axis.a.x() + axis.b.x()) / 2, axis.a.y())
                                                   : QPoint(axis.a.x(), (axis.a.y() + axis.b.y()) / 2);
            const QFontMetrics fm(s->Font());
            QRect box(0, 0, fm.horizontalAdvance(s->Caption()), fm.height());
            const int x = anchor.x() + s->CaptionPosX();
            switch (s->CaptionAlignment()) {
            case TCaptionAlignment::Left: box.moveLeft(x); break;
            case TCaptionAlignment::Centre: box.moveLeft(x - box.width() / 2); break;
            case TCaptionAlignment::Right: box.moveRight(x); break;
            }
            box.moveTop(anchor.y() + s->CaptionPosY());
            keepInside(box);
            boxes << TCaptionBox{box, s->Caption(), s->Font(), s->FontColor(), {}};
        }

    for (TCaptionBox &b : boxes)
        b.Ink = b.MeasureInk();
    // Captions side by side in a margin (the two right-hand axes) must not
    // cover each other: push the left one of an overlapping pair further left.
    for (int pass = 0; pass < 4; ++pass)
        for (TCaptionBox &a : boxes)
            for (const TCaptionBox &b : boxes) {
                if (&a == &b || !a.Ink.intersects(b.Ink) || a.Box.left() > b.Box.left())
                    continue;
                const QRect before = a.Box;
                a.Box.translate(-(a.Ink.right() - b.Ink.left() + 5), 0);
                keepInside(a.Box);
                a.Ink.translate(a.Box.topLeft() - before.topLeft());
            }
    return boxes;
}

void TLayerChart::DrawScale(QPainter &p, const TChartScale &s, const QList<TCaptionBox> &Captions)
{
    const QRect P = PlotRect();
    const bool horizontal = s.Side() == TScaleSide::Bottom || s.Side() == TScaleSide::Top;
    const int tickLen = s.ShortTicks() ? TickLength : LongTickLength;
    const QFontMetrics fm(s.Font());
    const TAxisLine axis = AxisLine(s);
    p.setPen(s.ColorScale());
    p.drawLine(axis.a, axis.b);

    const double lo = s.RangeLow(), hi = s.RangeHigh();
    const int pixels = horizontal ? P.width() : P.height();
    const double minSpacing = horizontal
                                  ? fm.horizontalAdvance(FormatTick(-std::max(std::fabs(lo), std::fabs(hi)), 1, 0)) + 12
                                  : fm.height() * 1.6;
    const QList<double> ticks = ScaleTicks(lo, hi, s.MinTicks(), pixels, minSpacing);
    const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : std::max(hi - lo, 1e-300);

    p.setFont(s.Font());
    QRect lastLabel;
    for (double v : ticks) {
        const int offset = int(std::lround(MapValue(v, lo, hi, pixels)));
        const QString text = FormatTick(v, step, s.DecPlaces());
        QRect label(0, 0, fm.horizontalAdvance(text), fm.height());
        if (horizontal) {
            const int x = P.left() + offset;
            p.drawLine(x, axis.a.y(), x, axis.a.y() + axis.Out * tickLen);
            label.moveCenter(QPoint(x, 0));
            if (axis.Out > 0)
                label.moveTop(axis.a.y() + tickLen + 2);
            else
                label.moveBottom(axis.a.y() - tickLen - 2);
        } else {
            const int y = P.bottom() - offset;
            p.drawLine(axis.a.x(), y, axis.a.x() + axis.Out * tickLen, y);
            label.moveCenter(QPoint(0, y));
            if (axis.Out > 0)
                label.moveLeft(axis.a.x() + tickLen + 2);
            else
                label.moveRight(axis.a.x() - tickLen - 2);
        }
        // Never print a number over another number or over a caption.
        const QRect ink = TCaptionBox{label, text, s.Font(), QColor(), {}}.MeasureInk().adjusted(-1, -1, 1, 1);
        const bool covered = std::any_of(Captions.begin(), Captions.end(),
                                         [&](const TCaptionBox &c) { return c.Ink.intersects(ink); });
        if (covered || (!lastLabel.isNull() && label.intersects(lastLabel)))
            continue;
        p.drawText(label, Qt::AlignCenter, text);
        lastLabel = label;
    }
}

void TLayerChart::DrawCrossHairs(QPainter &p)
{
    const QRect P = PlotRect();
    p.setClipRect(P);
    for (const TChartCrossHair &c : FCrossHairs) {
        if (c.Mode() != TCrossHairMode::chVert)
            continue;
        // Only a position strictly inside the layer's x range is drawn: one
        // on the range's edge would lie on the frame.
        const TChartScale &X = FLayers[c.Layer() - 1].X;
        const double lo = std::min(X.RangeLow(), X.RangeHigh()), hi = std::max(X.RangeLow(), X.RangeHigh());
        if (!(c.PosX() > lo && c.PosX() < hi))
            continue;
        const int x = int(std::lround(ValueToPixel(c.Layer(), c.PosX(), 0).x()));
        p.setPen(QPen(c.Color(), c.LineWidth(), c.LineType(), Qt::SquareCap));
        p.drawLine(x, P.top(), x, P.bottom());
    }
}

void TLayerChart::paintEvent(QPaintEvent *)
{
    if (!FEverPainted)
        return; // nothing at all until painting is first enabled
    if (!FSuppressPaint) {
        UpdateFrame();
        UpdatePlot();
    }
    QPainter p(this);
    p.drawImage(0, 0, FFrame);
    p.drawImage(PlotRect().topLeft(), FPlot);
    DrawCrossHairs(p);
}

void TLayerChart::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    FFrameStale = FPlotStale = true;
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
