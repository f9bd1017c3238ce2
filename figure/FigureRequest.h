#pragma once

#include "FigureWriter.h"

#include <QSize>
#include <QString>

#include <optional>
#include <string_view>

// A picture's limits: its size in pixels (points for PDF), a PNG's pixel
// density, the text's size and the pixels a side that density may make.
inline constexpr int MinPlotWidth = 200, MinPlotHeight = 150, MaxPlotSide = 4000;
inline constexpr double MinPlotScale = 0.5, MaxPlotScale = 4;
inline constexpr double MinFontPt = 4, MaxFontPt = 48; // a text size asked for, in points
inline constexpr int MaxPlotPixels = 8000;

// Which figure a run is drawn as: its last sweep against time, in the
// phase plane with the nullclines, or its f-I curve.
enum class TFigureKind { Time, Phase, Fi };

// A panel of the time view; they stack from the top in this order.
enum class TPanel : unsigned { V = 1, U = 2, I = 4 };
inline constexpr TPanel PanelOrder[] = {TPanel::V, TPanel::U, TPanel::I};

// How the command line and Python name a panel ("v", "u", "I"), and the
// panel of a name.
const char *PanelName(TPanel Panel);
std::optional<TPanel> PanelNamed(std::string_view Name);

// Some of the time view's panels, each at most once.
struct TPanels
{
    unsigned Bits = 0;
    bool Empty() const { return Bits == 0; }
    bool Has(TPanel Panel) const { return (Bits & unsigned(Panel)) != 0; }
    TPanels &Add(TPanel Panel)
    {
        Bits |= unsigned(Panel);
        return *this;
    }
    bool operator==(const TPanels &) const = default;
};

// What a run's figure is asked to be, beside the run itself: the view, the
// time view's panels, the file's format and size, a PNG's pixel density,
// the text's size, the title and the phase plane's reset lines. The tool's
// parser, the window's controls and Python's plot() fill it in.
struct TFigureRequest
{
    TFigureKind View = TFigureKind::Time;
    TPanels Panels;                            // none: v and I (with the run's Currents, v for each)
    TFigureFormat Format = TFigureFormat::Png; // of the file written
    std::optional<QSize> Size;                 // none: the format's own (DefaultFigureSize)
    double Scale = 1;                          // a PNG's pixel density
    double FontPt = 0;                         // the text's size in points; 0: from the size
    std::optional<QString> Title;              // none: the run's own; empty: none
    bool Resets = true;                        // the phase plane's reset lines
};
