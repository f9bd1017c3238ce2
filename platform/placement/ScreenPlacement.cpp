#include "ScreenPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {

// One side: the start kept where [Start, Start + Length) lies within
// [Low, High); else the least move into it; else Low.
int FitAlong(int Start, int Length, int Low, int High)
{
    if (Length > High - Low)
        return Low;
    if (Start < Low)
        return Low;
    if (Start + Length > High)
        return High - Length;
    return Start;
}

} // namespace

QPoint FitInto(QPoint Wanted, QSize FrameSize, const QRect &Available)
{
    return {FitAlong(Wanted.x(), FrameSize.width(), Available.left(), Available.left() + Available.width()),
            FitAlong(Wanted.y(), FrameSize.height(), Available.top(), Available.top() + Available.height())};
}

QPoint PlaceFor(const QWidget *Window, QPoint Wanted, QSize Growth)
{
    QScreen *screen = QGuiApplication::screenAt(Wanted);
    if (!screen)
        screen = Window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return Wanted;
    QSize frame = Window->frameGeometry().size() + Growth;
    // At a fractional scale factor the place and the size are each rounded
    // to whole device pixels, which can make the frame one pixel longer on
    // the screen than its size says.
    const qreal ratio = screen->devicePixelRatio();
    if (ratio != std::floor(ratio))
        frame += QSize(1, 1);
    return FitInto(Wanted, frame, screen->availableGeometry());
}

namespace {

// Places a window again when it is first shown, then goes.
class TPlaceWhenShown final : public QObject
{
public:
    TPlaceWhenShown(QWidget *Window, QPoint Wanted, QSize Growth) : QObject(Window), FWanted(Wanted), FGrowth(Growth)
    {
        Window->installEventFilter(this);
    }

    bool eventFilter(QObject *Watched, QEvent *e) override
    {
        if (e->type() == QEvent::Show) {
            auto *w = static_cast<QWidget *>(Watched);
            w->move(PlaceFor(w, FWanted, FGrowth));
            w->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPoint FWanted;
    QSize FGrowth;
};

} // namespace

void PlaceOnScreen(QWidget *Window, QPoint Wanted, QSize Growth)
{
    // move() places a window's frame, so the frame's top-left is asked for.
    Window->move(PlaceFor(Window, Wanted, Growth));
    if (!Window->isVisible())
        new TPlaceWhenShown(Window, Wanted, Growth);
}
