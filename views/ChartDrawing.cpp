#include "ChartDrawing.h"

#include "LayerChart.h"
#include "SweepEngine.h"

namespace {

void UseStyle(TLayerChart &Chart, const TLayerStyle &Trace)
{
    Chart.setActiveLayer(Trace.Layer);
    Chart.setDataColor(QColor::fromRgb(Trace.Colour));
    Chart.setLineWidth(Trace.Width);
}

} // namespace

void DrawSegment(TLayerChart &Chart, const TLayerStyle &Trace, const TSegment &Segment)
{
    UseStyle(Chart, Trace);
    Chart.MoveTo(Segment.x0, Segment.y0);
    Chart.DrawTo(Segment.x1, Segment.y1);
}

void AddTickSegments(TLayerChart &Chart, const TTickResult &Tick)
{
    DrawSegment(Chart, PhaseTrace, Tick.Phase);
    DrawSegment(Chart, RecoveryTrace, Tick.Recovery);
    DrawSegment(Chart, CurrentTrace, Tick.Current);
    DrawSegment(Chart, MembraneTrace, Tick.Membrane);
}

void DrawTick(TLayerChart &Chart, const TTickResult &Tick)
{
    Chart.setSuppressPaint(true);
    if (Tick.Drawn)
        AddTickSegments(Chart, Tick);
    if (Tick.SweepEnd)
        Chart.ClearGraf();
    Chart.setSuppressPaint(false);
}
