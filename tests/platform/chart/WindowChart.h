#pragma once

// The main window's chart configuration: four layers, eight scales, two
// crosshairs, layers 2 and 3 following layer 1's time axis, and a helper
// that adds one tick's eight items the way the sweep driver does.

#include "LayerChart.h"
#include "SweepEngine.h"

inline void ConfigureWindowChart(TLayerChart &c)
{
    c.resize(553, 316);
    c.setMargins(QMargins(50, 20, 80, 40));
    c.setShadowColor(Qt::gray);
    c.setShadowBakColor(QColor(192, 192, 192));
    c.setCaption(QStringLiteral("Time[mSec]"));
    c.setCaptionPosX(30);
    c.setCaptionPosY(20);

    struct TDef {
        TChartScale &s; TScaleSide side; int pos; const char *caption; int cx, cy;
        TCaptionAlignment align; TCaptionAnchor anchor; QColor colour; const char *family;
        int px; QColor fontColour; bool bold; int minTicks; double lo, hi; bool visible;
    };
    const QColor windowText = Qt::black, maroon(128, 0, 0), green(0, 128, 0), olive(128, 128, 0),
                 navy(0, 0, 128), red(255, 0, 0);
    using A = TCaptionAlignment;
    using N = TCaptionAnchor;
    const TDef defs[] = {
        {c.Scale1X(), TScaleSide::Bottom, 0, "", 0, 22, A::Centre, N::ScaleCentre, Qt::black, "Sans", 13, windowText, false, 1, 0, 1000, true},
        {c.Scale1Y(), TScaleSide::Left, 0, "Membrain Charge (mV)", -12, -22, A::Left, N::ScaleTopLeft, Qt::black, "Sans", 13, navy, true, 3, -70, 40, true},
        {c.Scale2X(), TScaleSide::Bottom, 0, "", 10, 100, A::Centre, N::ScaleCentre, maroon, "Sans", 13, windowText, false, 3, 0, 1, false},
        {c.Scale2Y(), TScaleSide::Right, 0, "Input I (pA)", -50, -22, A::Left, N::ScaleTopLeft, Qt::black, "Sans", 13, red, true, 3, 0, 110, true},
        {c.Scale3X(), TScaleSide::Bottom, 0, "", 10, 100, A::Centre, N::ScaleCentre, green, "Sans", 11, windowText, false, 3, 0, 1, false},
        {c.Scale3Y(), TScaleSide::Right, 40, "Recovery", 40, -20, A::Right, N::ScaleTopLeft, green, "Sans", 11, green, true, 3, -40, 80, true},
        {c.Scale4X(), TScaleSide::Bottom, 0, "mV", -12, 100, A::Centre, N::ScaleCentre, olive, "Sans", 11, windowText, false, 3, -60, 40, true},
        {c.Scale4Y(), TScaleSide::Left, 0, "Recovery", -12, -22, A::Left, N::ScaleTopLeft, olive, "Sans", 11, windowText, true, 3, -40, 80, false},
    };
    for (const TDef &d : defs) {
        d.s.setSide(d.side);
        d.s.setScalePos(d.pos);
        d.s.setCaption(QString::fromLatin1(d.caption));
        d.s.setCaptionPosX(d.cx);
        d.s.setCaptionPosY(d.cy);
        d.s.setCaptionAlignment(d.align);
        d.s.setCaptionAnchor(d.anchor);
        d.s.setColorScale(d.colour);
        QFont f(QString::fromLatin1(d.family));
        f.setPixelSize(d.px);
        f.setBold(d.bold);
        d.s.setFont(f);
        d.s.setFontColor(d.fontColour);
        d.s.setMinTicks(d.minTicks);
        d.s.setRangeLow(d.lo);
        d.s.setRangeHigh(d.hi);
        d.s.setVisible(d.visible);
    }
    for (TChartCrossHair *h : {&c.CrossHair1(), &c.CrossHair2()}) {
        h->setMode(TCrossHairMode::chVert);
        h->setColor(QColor(0, 128, 128));
        h->setLayer(1);
    }
    c.CrossHair1().setPosX(1);
    c.CrossHair2().setPosX(1000);
    c.Scale2Y().setRangeHigh(100);
    c.setL02xControlledBy(1);
    c.setL03xControlledBy(1);
}

// Adds one tick's segments in the driver's order: layers 4, 3, 2, 1.
inline void AddTick(TLayerChart &c, const TTickResult &r)
{
    struct TRow { int layer; QColor colour; int width; const TSegment &s; };
    const TRow rows[] = {{4, QColor(0, 128, 128), 1, r.Phase},
                         {3, QColor(0, 128, 0), 1, r.Recovery},
                         {2, QColor(255, 0, 0), 2, r.Current},
                         {1, QColor(0, 0, 255), 1, r.Membrane}};
    for (const TRow &row : rows) {
        c.setActiveLayer(row.layer);
        c.setDataColor(row.colour);
        c.setLineWidth(row.width);
        c.MoveTo(row.s.x0, row.s.y0);
        c.DrawTo(row.s.x1, row.s.y1);
    }
}
