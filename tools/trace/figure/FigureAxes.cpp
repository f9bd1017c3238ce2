#include "FigureAxes.h"

#include "ChartScale.h"
#include "LineClip.h"

#include <cmath>

namespace {

double StepOf(const QList<double> &Ticks, double Lo, double Hi)
{
    return Ticks.size() >= 2 ? Ticks[1] - Ticks[0] : (Hi - Lo);
}

} // namespace

TAxis FixedAxis(double Lo, double Hi, double Pixels, double Spacing)
{
    if (!(Hi > Lo))
        Hi = Lo + 1;
    TAxis a{Lo, Hi, ScaleTicks(Lo, Hi, 1, Pixels, Spacing)};
    // A short panel still gets two numbers to read a scale from, where a
    // little less room between them allows (Spacing keeps a margin over
    // the text's height).
    if (a.Ticks.size() < 2) {
        const QList<double> closer = ScaleTicks(Lo, Hi, 1, Pixels, Spacing * 0.75);
        if (closer.size() >= 2)
            a.Ticks = closer;
    }
    a.Step = StepOf(a.Ticks, Lo, Hi);
    return a;
}

TAxis FittedAxis(double Lo, double Hi, double Pixels, double Spacing)
{
    if (!(Hi > Lo)) {
        Lo -= 1;
        Hi += 1;
    }
    // The step for the data's range, then the range widened to it; the
    // wider range may ask for a coarser step, so it is widened again.
    TAxis a = FixedAxis(Lo, Hi, Pixels, Spacing);
    for (int round = 0; round < 4; ++round) {
        const double step = a.Step;
        const double lo = std::floor(Lo / step + 1e-9) * step;
        double hi = std::ceil(Hi / step - 1e-9) * step;
        if (hi <= lo)
            hi = lo + step;
        a = FixedAxis(lo, hi, Pixels, Spacing);
        if (a.Step == step)
            break;
    }
    return a;
}

TAxis PaddedAxis(double Lo, double Hi, double Pixels, double Spacing, double Margin)
{
    if (!(Hi > Lo)) {
        const double pad = std::max(std::fabs(Lo) * 0.1, 1.0);
        Lo -= pad;
        Hi += pad;
    }
    const double pad = (Hi - Lo) * Margin;
    return FixedAxis(Lo - pad, Hi + pad, Pixels, Spacing);
}

QPainterPath ClippedPolyline(const std::vector<QPointF> &Points, const QRectF &Rect)
{
    QPainterPath path;
    bool joined = false; // the path's current point is the previous point, uncut
    for (std::size_t i = 1; i < Points.size(); ++i) {
        QPointF a = Points[i - 1], b = Points[i];
        if (!ClipLine(a, b, Rect)) { // also refuses a point that is not finite
            joined = false;
            continue;
        }
        if (!joined || a != Points[i - 1])
            path.moveTo(a);
        path.lineTo(b);
        joined = b == Points[i];
    }
    return path;
}
