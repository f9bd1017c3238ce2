#pragma once

#include "FigureAxes.h"
#include "FigureData.h"

#include <QPainter>
#include <QSizeF>

#include <vector>

// Where a painted figure put things, in the painter's coordinates: what the
// tests measure and what a caller may point at.
struct TFigureReport
{
    std::vector<TPanelMap> Panels;   // each panel's rectangle and ranges, top to bottom
    std::vector<QRectF> Legends;     // the rows of legend entries
    std::vector<QRectF> TickLabels;  // every tick label drawn
    double SmallestFontPixels = 0;   // the smallest text drawn, in the painter's units
};

// Paints the figure over (0, 0, Size) in the painter's coordinates, and
// leaves the painter with the figure's font. Text
// sizes and line widths follow Size, so a figure reads alike at any size;
// tick labels that would touch another are left out. Every trace, nullcline
// and marker is cut to its panel.
TFigureReport PaintFigure(QPainter &P, const TFigure &F, QSizeF Size);

// The font family of every text: installed with fonts-liberation, named in
// SVG and embedded in PDF.
inline constexpr const char *FigureFontFamily = "Liberation Sans";
