#pragma once

#include <QRgb>

// The colours of the chart's form, by name.
namespace ChartColour {
inline constexpr QRgb Black = qRgb(0, 0, 0);
inline constexpr QRgb Navy = qRgb(0, 0, 128);
inline constexpr QRgb Blue = qRgb(0, 0, 255);
inline constexpr QRgb Red = qRgb(255, 0, 0);
inline constexpr QRgb Maroon = qRgb(128, 0, 0);
inline constexpr QRgb Green = qRgb(0, 128, 0);
inline constexpr QRgb Olive = qRgb(128, 128, 0);
inline constexpr QRgb Teal = qRgb(0, 128, 128);
inline constexpr QRgb Gray = qRgb(128, 128, 128);
inline constexpr QRgb Silver = qRgb(192, 192, 192);
} // namespace ChartColour

// One kind of line on the chart: the layer it is drawn in, its colour and
// its width in pixels.
struct TLayerStyle
{
    int Layer;
    QRgb Colour;
    int Width;
};

// The layer table. The window's four traces; a tick draws them in the order
// phase, recovery, current, membrane, so layer 1 is active between ticks.
inline constexpr TLayerStyle MembraneTrace{1, ChartColour::Blue, 1};
inline constexpr TLayerStyle CurrentTrace{2, ChartColour::Red, 2};
inline constexpr TLayerStyle RecoveryTrace{3, ChartColour::Green, 1};
inline constexpr TLayerStyle PhaseTrace{4, ChartColour::Teal, 1};
inline constexpr int WindowLayers = 4;

// The two vertical lines that mark the current window on layer 1's time axis.
inline constexpr QRgb WindowMarkColour = ChartColour::Teal;
