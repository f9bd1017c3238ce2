#include "MkRangeSlider.h"

#include "RullerTicks.h"
#include "ThumbShapes.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {

// Key codes of the arrow keys, and the code a handled arrow is turned into.
constexpr quint16 KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown_ = 40, KeyHandled = 12;

constexpr QRgb TransparentRed = qRgb(255, 0, 0);

int ClampToInt(qint64 Value)
{
    return int(std::clamp<qint64>(Value, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

int RoundToInt(long double Value)
{
    // Round half to even (the default rounding mode), then clamp.
    const long double r = std::nearbyint(Value);
    if (!(r >= std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (!(r <= std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(r);
}

// Draws Src over Dst at (0, 0), leaving out Src's pure red pixels.
void DrawOverSkippingRed(QImage &Dst, const QImage &Src)
{
    for (int y = 0; y < Src.height(); ++y) {
        const QRgb *s = reinterpret_cast<const QRgb *>(Src.constScanLine(y));
        QRgb *d = reinterpret_cast<QRgb *>(Dst.scanLine(y));
        for (int x = 0; x < Src.width(); ++x)
            if ((s[x] | 0xff000000u) != (TransparentRed | 0xff000000u))
                d[x] = s[x];
    }
}

void FillPolygon(QImage &Image, const QList<QPoint> &Points, const QColor &Colour)
{
    QPainter p(&Image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Colour, 1));
    p.setBrush(Colour);
    p.drawPolygon(Points.constData(), int(Points.size()));
}

} // namespace

TmkRangeSlider::TmkRangeSlider(QWidget *parent) : QWidget(parent)
{
    // The control renders into its own canvas and paints every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    resize(200, 32);
    MinThumb = new TmkThumbBitmap(this);
    MaxThumb = new TmkThumbBitmap(this);
    BuildThumbs();
    UpdateRuller();
}

TmkRangeSlider::~TmkRangeSlider()
{
    delete MinThumb;
    delete MaxThumb;
}

bool TmkRangeSlider::Loading() const
{
    return FComponentState & (csLoading | csReading | csUpdating);
}

// --- values -----------------------------------------------------------------

void TmkRangeSlider::setMin(int Value)
{
    if (Value >= FMax)
        throw EmkRangeSlider("Min >= Max");
    FMin = Value;
    if (Loading())
        return;
    emit OnBeforeChange(this);
    ClampPositions();
    Refresh();
    emit OnMinChange(this, FMin);
    if (FGenerateChangeEvent)
        emit OnChange(this);
}

void TmkRangeSlider::setMax(int Value)
{
    if (Value <= FMin)
        throw EmkRangeSlider("Max <= Min");
    FMax = Value;
    if (Loading())
        return;
    emit OnBeforeChange(this);
    ClampPositions();
    Refresh();
    emit OnMaxChange(this, FMax);
    if (FGenerateChangeEvent)
        emit OnChange(this);
}

void TmkRangeSlider::setMinPosition(int Value)
{
    if (Value == FMinPosition)
        return;
    if (Loading()) {
        FMinPosition = Value;
        return;
    }
    emit OnBeforeChange(this);
    FMinPosition = Value < FMin ? FMin : Value > FMaxPosition ? FMaxPosition : Value;
    DrawThumbOnScreen(*MinThumb, &TmkRangeSlider::DrawMinThumb);
    emit OnMinPosChange(this, FMinPosition);
    if (FGenerateChangeEvent)
        emit OnChange(this);
}

void TmkRangeSlider::setMaxPosition(int Value)
{
    if (Value == FMaxPosition)
        return;
    if (Loading()) {
        FMaxPosition = Value;
        return;
    }
    emit OnBeforeChange(this);
    FMaxPosition = Value < FMinPosition ? FMinPosition : Value > FMax ? FMax : Value;
    DrawThumbOnScreen(*MaxThumb, &TmkRangeSlider::DrawMaxThumb);
    emit OnMaxPosChange(this, FMaxPosition);
    if (FGenerateChangeEvent)
        emit OnChange(this);
}

void TmkRangeSlider::setFrequency(int Value)
{
    if (Value == FFrequency || Value < 0)
        return;
    emit OnBeforeChange(this);
    FFrequency = Value;
    Refresh();
}

void TmkRangeSlider::setOrientation(TmkOrientation Value)
{
    if (Value == FOrientation)
        return;
    emit OnBeforeChange(this);
    FOrientation = Value;
    // The control turns with its orientation (bounded by the constraints in force).
    if (!(FComponentState & (csLoading | csUpdating)))
        setGeometry(x(), y(), height(), width());
    BuildThumbs();
    UpdateRuller();
    Refresh();
}

void TmkRangeSlider::setTickStyle(TmkTickStyle Value)
{
    if (Value == FTickStyle)
        return;
    emit OnBeforeChange(this);
    FTickStyle = Value;
    BuildThumbs();
    UpdateRuller();
    Refresh();
}

void TmkRangeSlider::setThumbStyle(TmkThumbStyle Value)
{
    if (Value == FThumbStyle)
        return;
    emit OnBeforeChange(this);
    FThumbStyle = Value;
    BuildThumbs();
    UpdateRuller();
    Refresh();
}

void TmkRangeSlider::ClampPositions()
{
    if (FMinPosition < FMin)
        FMinPosition = FMin;
    if (FMaxPosition < FMin)
        FMaxPosition = FMin;
    if (FMinPosition > FMax)
        FMinPosition = FMax;
    if (FMaxPosition > FMax)
        FMaxPosition = FMax;
}

// --- geometry ---------------------------------------------------------------

void TmkRangeSlider::BuildThumbs()
{
    ThumbPoints = LoadThumbShape(FThumbStyle);

    // Rotation and mirror that make the thumbs' tips point to the tick side.
    int r = 0;
    bool m = false;
    if (FOrientation == rsHorizontal) {
        r = FTickStyle == rsBottomRight ? 0 : 2;
        m = FTickStyle == rsTopLeft;
    } else {
        r = FTickStyle == rsBottomRight ? 3 : 1;
        m = FTickStyle == rsBottomRight;
    }
    PaintThumbBitmap(*MinThumb, TransformThumbShape(ThumbPoints, m, r, FScaleFactor));
    PaintThumbBitmap(*MaxThumb, TransformThumbShape(ThumbPoints, !m, r, FScaleFactor));

    if (FOrientation == rsHorizontal) {
        setMinimumWidth(50);
        setMinimumHeight(10);
    } else {
        setMinimumWidth(10);
        setMinimumHeight(50);
    }
}

void TmkRangeSlider::PaintThumbBitmap(TmkThumbBitmap &Thumb, const TmkPointsArray &Shape)
{
    int w = 0, h = 0;
    for (const QPoint &p : Shape.Points) {
        w = std::max(w, p.x() + 1);
        h = std::max(h, p.y() + 1);
    }
    const QColor face = palette().color(QPalette::Button);
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(TransparentRed);
    FillPolygon(image, Shape.Points, face);

    // Four bevel passes: each leaves a band of its colour on the side opposite
    // its shift (top, left, bottom, right); later passes win where they meet.
    struct TPass { int dx, dy; QPalette::ColorRole role; };
    static constexpr TPass Passes[] = {
        {0, +1, QPalette::Light}, {+1, 0, QPalette::Light},
        {0, -1, QPalette::Dark}, {-1, 0, QPalette::Dark}};
    QImage scratch(w, h, QImage::Format_ARGB32);
    for (const TPass &pass : Passes) {
        scratch.fill(TransparentRed);
        FillPolygon(scratch, Shape.Points, palette().color(pass.role));
        QList<QPoint> shifted = Shape.Points;
        for (QPoint &p : shifted)
            p += QPoint(pass.dx, pass.dy);
        FillPolygon(scratch, shifted, QColor(TransparentRed));
        DrawOverSkippingRed(image, scratch);
    }

    // Red is the transparent colour: it must never reach a canvas.
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            if ((line[x] | 0xff000000u) == (TransparentRed | 0xff000000u))
                line[x] = qRgba(0, 0, 0, 0);
    }
    Thumb.Image = image;
    Thumb.setOrigin(Shape.Origin);
}

void TmkRangeSlider::UpdateRuller()
{
    int L = 0;
    if (FComponentState & csDesigning) {
        L = 0;
    } else if (isSignalConnected(QMetaMethod::fromSignal(&TmkRangeSlider::OnGetRullerLength))) {
        L = FRullerLength;
        emit OnGetRullerLength(this, L);
        if (L < 30)
            L = 30;
    }

    const int tw = MinThumb->Image.width(), th = MinThumb->Image.height();
    const QPoint o = MinThumb->Origin();
    const int half = FRullerWidth / 2;
    if (FOrientation == rsHorizontal) {
        if (L <= 0)
            L = width() - 2 * tw - 6;
        else
            resize(2 * tw + L + 6, height());
        const int left = tw + 3;
        const int top = half < o.y() ? o.y() - half + 2 : 2;
        FRullerRect = QRect(left, top, L, FRullerWidth);
    } else {
        if (L <= 0)
            L = height() - 2 * th - 6;
        else
            resize(width(), 2 * th + L + 6);
        const int left = half < o.x() ? o.x() - half + 2 : 2;
        const int top = th + 3;
        FRullerRect = QRect(left, top, FRullerWidth, L);
    }
    FRullerLength = L;
    // A ruler too short for the thumbs maps as if it were one pixel long, so
    // nothing divides by zero or runs backwards.
    FPixelsPerStep = double(std::max(L, 1)) / double(qint64(FMax) - FMin);
}

int TmkRangeSlider::ValueToPix(int Value) const
{
    return RoundToInt((static_cast<long double>(qint64(Value) - FMin)) * FPixelsPerStep);
}

int TmkRangeSlider::PixToValue(int Pix) const
{
    const long double steps = std::nearbyint(static_cast<long double>(Pix) / FPixelsPerStep);
    return RoundToInt(steps + FMin);
}

// --- painting ---------------------------------------------------------------

void TmkRangeSlider::Refresh()
{
    Paint();
    update();
}

void TmkRangeSlider::Paint()
{
    if (width() <= 0 || height() <= 0)
        return;
    QImage off(size(), QImage::Format_RGB32);
    off.fill(palette().color(QPalette::Window));
    DrawRuller(off);
    MinThumb->setInitialDrawing(true);
    DrawMinThumb(off);
    MaxThumb->setInitialDrawing(true);
    DrawMaxThumb(off);
    FCanvas = off;
    // The ruller-length hook may have resized the control meanwhile.
    FCanvasStale = FCanvas.size() != size();
}

void TmkRangeSlider::DrawRuller(QImage &Canvas)
{
    UpdateRuller();
    const int L = FRullerLength;
    if (L <= 0)
        return;
    const bool horizontal = FOrientation == rsHorizontal;
    QImage ruller(horizontal ? QSize(L, FRullerWidth) : QSize(FRullerWidth, L), QImage::Format_RGB32);
    ruller.fill(palette().color(QPalette::Midlight));
    {
        // A sunken groove: shadow above and left, highlight below and right.
        QPainter p(&ruller);
        const int r = ruller.width() - 1, b = ruller.height() - 1;
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(0, 0, r, 0);
        p.drawLine(0, 0, 0, b);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(0, b, r, b);
        p.drawLine(r, 0, r, b);
    }
    DrawTicks(ruller);
    QPainter p(&Canvas);
    p.drawImage(FRullerRect.topLeft(), ruller);
}

int TmkRangeSlider::AutoFrequency() const
{
    const qint64 range = qint64(FMax) - FMin;
    const qint64 L = std::max(FRullerLength, 1);
    for (qint64 decade = 1;; decade *= 10)
        for (qint64 factor : {1, 2, 5}) {
            const qint64 candidate = factor * decade;
            // Ends at the latest when one step spans the whole range.
            if (L * candidate / range >= 5 || candidate >= std::numeric_limits<int>::max())
                return ClampToInt(candidate);
        }
}

void TmkRangeSlider::DrawTicks(QImage &Ruller)
{
    if (FRullerLength <= 0)
        return;
    const int W = FRullerWidth;
    const bool horizontal = FOrientation == rsHorizontal;

    QPainter p(&Ruller);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(palette().color(QPalette::Dark));
    p.setBrush(Qt::black);
    const qint64 F = FFrequency > 0 ? FFrequency : AutoFrequency();
    ForEachRullerTick(FMin, FMax, F, [&](qint64 v, bool major) {
        const int pix = ValueToPix(int(v));
        if (pix > FRullerLength + 1)
            return false; // every further tick lies past the ruler's end
        // Ellipses inscribed in 2-pixel-wide boxes: a minor one across the
        // middle (W/2 - 1 .. W/2 + 1), a major one across W - 4 pixels.
        const int t = major ? W / 2 - (W - 4) / 2 : W / 2 - 1;
        const int len = major ? W - 4 : 2;
        p.drawEllipse(horizontal ? QRect(pix - 1, t, 1, len - 1) : QRect(t, pix - 1, len - 1, 1));
        return true;
    });
}

void TmkRangeSlider::DrawMinThumb(QImage &Canvas)
{
    MinThumb->Draw(Canvas, ValueToPix(FMinPosition) - 1, FOrientation);
}

void TmkRangeSlider::DrawMaxThumb(QImage &Canvas)
{
    MaxThumb->Draw(Canvas, ValueToPix(FMaxPosition), FOrientation);
}

// Moves one thumb on the control's canvas and updates only the two small
// rectangles it left and entered.
void TmkRangeSlider::DrawThumbOnScreen(TmkThumbBitmap &Thumb,
                                       void (TmkRangeSlider::*DrawThumb)(QImage &))
{
    if (FCanvas.isNull())
        return;
    const QRect before = Thumb.BkgRect();
    (this->*DrawThumb)(FCanvas);
    update(before);
    update(Thumb.BkgRect());
}

bool TmkRangeSlider::event(QEvent *e)
{
    // Keep the arrow keys from shortcuts and from a parent's keyboard navigation.
    if (e->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

void TmkRangeSlider::paintEvent(QPaintEvent *e)
{
    if (FCanvasStale || FCanvas.size() != size())
        Paint();
    QPainter p(this);
    p.drawImage(e->rect(), FCanvas, e->rect());
}

void TmkRangeSlider::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    FCanvas = QImage(size(), QImage::Format_RGB32);
    FCanvas.fill(palette().color(QPalette::Window));
    FCanvasStale = true;
}

void TmkRangeSlider::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange) {
        FCanvasStale = true;
        update();
    }
}

// --- interaction ------------------------------------------------------------

void TmkRangeSlider::mousePressEvent(QMouseEvent *e)
{
    e->accept();
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (e->button() != Qt::LeftButton)
        return;

    const QPoint pos = e->position().toPoint();
    if (MinThumb->MyPoint(pos.x(), pos.y())) {
        FDragThumb = MinThumb;
        FDragOffset = ValueToPix(FMinPosition);
    } else if (MaxThumb->MyPoint(pos.x(), pos.y())) {
        FDragThumb = MaxThumb;
        FDragOffset = ValueToPix(FMaxPosition);
    } else {
        FDragThumb = nullptr;
        return;
    }
    FDragStartPix = FOrientation == rsHorizontal ? pos.x() : pos.y();
    FDragOffset -= FDragStartPix;
    FDragging = true;
    FGenerateChangeEvent = false;
    FOldMinPos = FMinPosition;
    FOldMaxPos = FMaxPosition;
}

void TmkRangeSlider::mouseMoveEvent(QMouseEvent *e)
{
    e->accept();
    if (!FDragging)
        return;
    const qint64 oldMin = FMinPosition, oldMax = FMaxPosition;
    const QPoint pos = e->position().toPoint();
    const int P = FOrientation == rsHorizontal ? pos.x() : pos.y();
    const bool onMin = FDragThumb == MinThumb;
    // Where the pointer is back on the pixel it was pressed on, the thumb is
    // back on its value: below one pixel per value unit, mapping the pixel
    // back would land on a neighbouring value.
    const int N = P == FDragStartPix ? (onMin ? FOldMinPos : FOldMaxPos)
                                     : PixToValue(ClampToInt(qint64(FDragOffset) + P));
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    if (FDragThumb != MinThumb && FDragThumb != MaxThumb)
        return;

    if (!shift) {
        if (onMin)
            setMinPosition(N);
        else
            setMaxPosition(N);
        return;
    }
    // Both thumbs at a fixed distance, or not at all.
    const qint64 newMin = onMin ? N : N - oldMax + oldMin;
    const qint64 newMax = onMin ? N - oldMin + oldMax : N;
    if (ValueInRange(newMin) && ValueInRange(newMax))
        ShiftBoth(int(newMin), int(newMax));
}

// Moves both thumbs, the one ahead in the direction of motion first, so
// neither is held back by the other's old position and the distance between
// them stays as it was.
void TmkRangeSlider::ShiftBoth(int NewMin, int NewMax)
{
    if (NewMin > FMinPosition) {
        setMaxPosition(NewMax);
        setMinPosition(NewMin);
    } else {
        setMinPosition(NewMin);
        setMaxPosition(NewMax);
    }
}

void TmkRangeSlider::mouseReleaseEvent(QMouseEvent *e)
{
    e->accept();
    FDragging = false;
    if (FMinPosition != FOldMinPos || FMaxPosition != FOldMaxPos) {
        FGenerateChangeEvent = true;
        emit OnChange(this);
    }
}

void TmkRangeSlider::keyPressEvent(QKeyEvent *e)
{
    quint16 key = 0;
    switch (e->key()) {
    case Qt::Key_Left: key = KeyLeft; break;
    case Qt::Key_Up: key = KeyUp; break;
    case Qt::Key_Right: key = KeyRight; break;
    case Qt::Key_Down: key = KeyDown_; break;
    default: break;
    }
    KeyDown(key, e->modifiers());
    if (key == KeyHandled)
        e->accept();
    else
        QWidget::keyPressEvent(e);
}

void TmkRangeSlider::KeyDown(quint16 &Key, Qt::KeyboardModifiers Shift)
{
    FGenerateChangeEvent = true;
    const int d = FOrientation == rsHorizontal ? +1 : -1;
    int step = 0;
    if (Key == KeyLeft || Key == KeyDown_)
        step = -d;
    else if (Key == KeyUp || Key == KeyRight)
        step = +d;
    else
        return;

    const TMoveMode mode = Shift & Qt::ShiftModifier     ? TMoveMode::Both
                           : Shift & Qt::ControlModifier ? TMoveMode::MaxThumb
                                                         : TMoveMode::MinThumb;
    MoveThumbs(mode, step);
    Key = KeyHandled;
}

void TmkRangeSlider::MoveThumbs(TMoveMode Mode, int Step)
{
    const qint64 newMin = qint64(FMinPosition) + Step;
    const qint64 newMax = qint64(FMaxPosition) + Step;
    switch (Mode) {
    case TMoveMode::MinThumb:
        setMinPosition(ClampToInt(newMin));
        break;
    case TMoveMode::MaxThumb:
        setMaxPosition(ClampToInt(newMax));
        break;
    case TMoveMode::Both:
        if (ValueInRange(newMin) && ValueInRange(newMax)) {
            setMinPosition(int(newMin));
            setMaxPosition(int(newMax));
        }
        break;
    }
}
