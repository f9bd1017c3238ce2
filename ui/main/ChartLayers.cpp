/*
 * Sets up a four-layer chart and feeds it the ticks of a sweep. LoadChartForm fills in the
 * designed look from rows of scale settings; StartUpChart overrides some of those ranges,
 * crosshair positions and visibilities, so it has to run after it. From then on DrawTick handles
 * one tick at a time, passing its lines to AddTickSegments. Nothing is kept here between calls:
 * all state lives in the chart passed in.
 */
#include "ChartLayers.h"

#include "LayerChart.h"
#include "SweepEngine.h"

namespace {

// One scale's settings. The rows in LoadChartForm fill it by position, so a field added or moved
// here has to be matched in all eight.
struct TScaleForm
{
    TScaleSide Side;
    int ScalePos;
    const char *Caption;
    int CaptionPosX, CaptionPosY;
    TCaptionAlignment Alignment;
    TCaptionAnchor Anchor;
    QColor ColorScale;
    const char *Face;
    int PixelHeight;
    QColor FontColor;
    bool Bold;
    int MinTicks;
    double RangeLow, RangeHigh;
    bool Visible;
};

void Apply(TChartScale &s, const TScaleForm &f)
{
    s.setSide(f.Side);
    s.setScalePos(f.ScalePos);
    s.setCaption(QString::fromLatin1(f.Caption));
    s.setCaptionPosX(f.CaptionPosX);
    s.setCaptionPosY(f.CaptionPosY);
    s.setCaptionAlignment(f.Alignment);
    s.setCaptionAnchor(f.Anchor);
    s.setColorScale(f.ColorScale);
    QFont font(QString::fromLatin1(f.Face));
    font.setPixelSize(f.PixelHeight);
    font.setBold(f.Bold);
    s.setFont(font);
    s.setFontColor(f.FontColor);
    s.setMinTicks(f.MinTicks);
    // The minimum range, decimal places and short ticks are the same for every scale, so they are
    // fixed here and have no field in the rows.
    s.setMinRange(1e-10);
    s.setDecPlaces(-2);
    s.setShortTicks(true);
    s.AssignRange(f.RangeLow, f.RangeHigh);
    s.setVisible(f.Visible);
}

} // namespace

void LoadChartForm(TLayerChart &Chart)
{
    const QColor black(0, 0, 0), windowText(0, 0, 0), navy(0, 0, 128), red(255, 0, 0), maroon(128, 0, 0),
        green(0, 128, 0), olive(128, 128, 0), teal(0, 128, 128);
    using A = TCaptionAlignment;
    using N = TCaptionAnchor;
    using S = TScaleSide;

    Chart.setMargins(QMargins(50, 20, 80, 40));
    Chart.setShadowColor(QColor(128, 128, 128));
    Chart.setShadowBakColor(QColor(192, 192, 192));
    Chart.setCaption(QStringLiteral("time (mSec)"));
    Chart.setCaptionPosX(30);
    Chart.setCaptionPosY(20);

    // Side, offset, caption, caption offsets, alignment / anchor, axis colour,
    // font, font colour, bold, MinTicks, range, shown.
    Apply(Chart.Scale1X(), {S::Bottom, 0, "", 0, 22, A::Centre, N::ScaleCentre, black, "MS Sans Serif", 13, windowText, false, 1, 0, 1000, true});
    Apply(Chart.Scale1Y(), {S::Left, 0, "Membrain Charge (mV)", -12, -22, A::Left, N::ScaleTopLeft, black, "MS Sans Serif", 13, navy, true, 3, -70, 40, true});
    Apply(Chart.Scale2X(), {S::Bottom, 0, "", 10, 100, A::Centre, N::ScaleCentre, maroon, "MS Sans Serif", 13, windowText, false, 3, 0, 1, false});
    // The upper end of 110 holds only until StartUpChart sets it to 100.
    Apply(Chart.Scale2Y(), {S::Right, 0, "Input I (pA)", -50, -22, A::Left, N::ScaleTopLeft, black, "MS Sans Serif", 13, red, true, 3, 0, 110, true});
    Apply(Chart.Scale3X(), {S::Bottom, 0, "", 10, 100, A::Centre, N::ScaleCentre, green, "Tahoma", 11, windowText, false, 3, 0, 1, false});
    // Shares the right side with scale 2Y; the offset of 40 against 0 keeps the two axes apart.
    Apply(Chart.Scale3Y(), {S::Right, 40, "Recovery", 40, -20, A::Right, N::ScaleTopLeft, green, "Tahoma", 11, green, true, 3, -40, 80, true});
    Apply(Chart.Scale4X(), {S::Bottom, 0, "mV", -12, 100, A::Centre, N::ScaleCentre, olive, "Tahoma", 11, windowText, false, 3, -60, 40, true});
    Apply(Chart.Scale4Y(), {S::Left, 0, "Recovery", -12, -22, A::Left, N::ScaleTopLeft, olive, "Tahoma", 11, windowText, true, 3, -40, 80, false});

    for (int i : {1, 2}) {
        TChartCrossHair &c = Chart.CrossHair(i);
        c.setMode(TCrossHairMode::chVert);
        c.setColor(teal);
        c.setLineType(Qt::SolidLine);
        c.setLineWidth(1);
        c.setLayer(1);
    }
    // Placeholders until StartUpChart moves this pair to the ends of the selected time window.
    Chart.CrossHair1().setPosX(30);
    Chart.CrossHair2().setPosX(400);
    Chart.CrossHair3().setLayer(3);
    Chart.CrossHair4().setLayer(4);
    for (int i : {3, 4}) {
        Chart.CrossHair(i).setMode(TCrossHairMode::chOff);
        Chart.CrossHair(i).setColor(black);
    }
}

void AddTickSegments(TLayerChart &Chart, const TTickResult &Tick)
{
    struct TRow
    {
        int Layer;
        QRgb Colour;
        int Width;
        // A reference into Tick, not a copy, so the rows must not outlive this call.
        const TSegment &Segment;
    };
    const TRow rows[] = {{4, qRgb(0, 128, 128), 1, Tick.Phase},
                         {3, qRgb(0, 128, 0), 1, Tick.Recovery},
                         {2, qRgb(255, 0, 0), 2, Tick.Current},
                         {1, qRgb(0, 0, 255), 1, Tick.Membrane}};
    for (const TRow &row : rows) {
        // Layer, colour and width are settings of the chart, not arguments of the line, so they
        // must be in place before MoveTo and DrawTo. They stay set afterwards: the chart is left
        // on layer 1.
        Chart.setActiveLayer(row.Layer);
        Chart.setDataColor(QColor::fromRgb(row.Colour));
        Chart.setLineWidth(row.Width);
        Chart.MoveTo(row.Segment.x0, row.Segment.y0);
        Chart.DrawTo(row.Segment.x1, row.Segment.y1);
    }
}

void StartUpChart(TLayerChart &Chart, double T, int WindowLo, int WindowHi)
{
    Chart.Scale1X().setRangeHigh(T);
    Chart.Scale2Y().setRangeHigh(100);
    Chart.CrossHair1().setPosX(WindowLo);
    Chart.CrossHair2().setPosX(WindowHi);
    // Layers 2 and 3 share layer 1's time axis. Layer 4 is left out because its x axis is in mV.
    Chart.setL02xControlledBy(1);
    Chart.setL03xControlledBy(1);
    // The time view: membrane and current shown, recovery and phase plane not.
    Chart.setCaption(QStringLiteral("Time[mSec]"));
    for (int layer = 1; layer <= 4; ++layer)
        Chart.setLayerVisible(layer, layer <= 2);
    const bool shown[] = {true, true, true, true, false, false, false, false}; // 1X 1Y 2X 2Y 3X 3Y 4X 4Y
    // Odd i picks a Y scale, even i an X scale, and i / 2 + 1 is the layer: i = 5 gives 3Y, which
    // is hidden. This also reverses the form for 2X, now shown, and 4X, now hidden.
    for (int i = 0; i < 8; ++i)
        (i % 2 ? Chart.ScaleY(i / 2 + 1) : Chart.ScaleX(i / 2 + 1)).setVisible(shown[i]);
}

void DrawTick(TLayerChart &Chart, const TTickResult &Tick)
{
    Chart.setSuppressPaint(true);
    if (Tick.Drawn)
        AddTickSegments(Chart, Tick);
    // Drawn and SweepEnd are tested separately, as a tick may have both. The clear comes second,
    // so the closing tick's lines belong to the sweep being cleared, not to the next one.
    if (Tick.SweepEnd)
        Chart.ClearGraf();
    Chart.setSuppressPaint(false);
}
