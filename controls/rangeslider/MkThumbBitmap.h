#pragma once

#include "MkRangeSliderTypes.h"

#include <QImage>
#include <QRect>

class TmkRangeSlider;

// One thumb of a range slider: its bevelled picture, made once per style,
// and what lay under it where it was last drawn, so that a move can put that
// back instead of repainting the control.
class TmkThumbBitmap
{
public:
    explicit TmkThumbBitmap(TmkRangeSlider *Slider = nullptr) : FSlider(Slider) {}

    // The picture. Pure red marks transparency while it is painted and is
    // turned fully transparent when it is done, so it never reaches a canvas.
    QImage Image;

    QPoint Origin() const { return FOrigin; }
    void setOrigin(QPoint Value) { FOrigin = Value; }

    // True: the next Draw goes onto a freshly painted surface and restores nothing.
    void setInitialDrawing(bool Value) { FInitialDrawing = Value; }

    // Draws the thumb with its anchor at ruler pixel Value: restores the saved
    // background, saves the one under the new place, draws the picture there.
    void Draw(QImage &ACanvas, int Value, TmkOrientation Orientation);

    // Hit test: inside the rectangle where the thumb was last drawn.
    bool MyPoint(int X, int Y) const { return FBkgRect.contains(X, Y); }

    // Where the thumb was last drawn (empty before the first drawing).
    QRect BkgRect() const { return FBkgRect; }

private:
    QRect ThumbRect(int Value, TmkOrientation Orientation) const;
    void SaveBackground(const QImage &ACanvas, int Value, TmkOrientation Orientation);

    TmkRangeSlider *FSlider = nullptr; // not owned
    QPoint FOrigin;
    QImage Bkg;
    QRect FBkgRect;
    bool FInitialDrawing = false;
};
