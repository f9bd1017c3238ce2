#include "FigurePainter.h"

#include "ChartScale.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QColor Ink(0, 0, 0), Frame(70, 70, 70), ResetGrey(120, 120, 120);
const QColor VNullColour(230, 120, 0), UNullColour(128, 0, 160), Teal(0, 128, 128);

// Sizes that follow the figure: the tick labels' height is the unit.
struct TStyle
{
    QFont Tick, Label, Title;
    double Unit = 11;   // the tick font's pixel size
    double Pad = 7;     // space around blocks
    double TickLen = 4; // tick marks, drawn inwards
    double Line = 1.2;  // traces
    double Thin = 0.8;  // frames, resets, nullclines' dashes
};

QFont Font(double Pixels, bool Bold = false)
{
    QFont f(QString::fromLatin1(FigureFontFamily));
    f.setPixelSize(std::max(1, int(std::lround(Pixels))));
    f.setBold(Bold);
    f.setHintingPreference(QFont::PreferNoHinting); // the same widths on every device
    return f;
}

TStyle StyleFor(QSizeF Size)
{
    TStyle s;
    // 11 pixels (8.25 pt at 96 dpi) at the window's chart size, growing with
    // the shorter side (the height counted 1.6 times, a slide's proportion).
    s.Unit = std::round(std::clamp(std::min(Size.width(), Size.height() * 1.6) / 50, 11.0, 40.0));
    s.Tick = Font(s.Unit);
    s.Label = Font(s.Unit * 1.1);
    s.Title = Font(s.Unit * 1.3, true);
    s.Pad = s.Unit * 0.6;
    s.TickLen = s.Unit * 0.35;
    s.Line = std::max(1.0, s.Unit / 9);
    s.Thin = std::max(0.7, s.Unit / 14);
    return s;
}

// A legend entry: a line (solid or dashed) or a marker (filled or open).
struct TLegendEntry
{
    QString Text;
    QColor Colour;
    Qt::PenStyle Style = Qt::SolidLine;
    double Width = 1;
    enum { Line, FilledMarker, OpenMarker } Kind = Line;
};

class TFigurePainter
{
public:
    TFigurePainter(QPainter &P, QSizeF Size) : p(P), size(Size), s(StyleFor(Size)) { r.SmallestFontPixels = s.Unit; }

    TFigureReport Paint(const TFigure &F)
    {
        p.setFont(s.Tick); // kept after the figure: no other family is ever named in an SVG
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
        double top = TitleBlock(F.Title);
        if (const auto *t = std::get_if<TTimeView>(&F.View))
            TimeView(*t, top);
        else if (const auto *ph = std::get_if<TPhaseView>(&F.View))
            PhaseView(*ph, top);
        else
            FiView(std::get<TFiView>(F.View), top);
        p.restore();
        return r;
    }

private:
    QPainter &p;
    QSizeF size;
    TStyle s;
    TFigureReport r;

    QFontMetricsF Metrics(const QFont &f) const { return QFontMetricsF(f, p.device()); }

    double TitleBlock(const QString &Title)
    {
        if (Title.isEmpty())
            return s.Pad;
        const QRectF room(s.Pad, s.Pad * 0.8, size.width() - 2 * s.Pad, size.height());
        // Smaller, down to the labels' size, before it takes two lines.
        QFont font = s.Title;
        while (font.pixelSize() > s.Label.pixelSize() && Metrics(font).horizontalAdvance(Title) > room.width())
            font.setPixelSize(font.pixelSize() - 1);
        const QRectF used = Metrics(font).boundingRect(room, Qt::AlignHCenter | Qt::TextWordWrap, Title);
        p.setFont(font);
        p.setPen(Ink);
        p.drawText(room, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, Title);
        return used.bottom() + s.Pad;
    }

    // Tick labels are drawn unless they would touch one already drawn.
    void TickLabel(const QRectF &Rect, int Align, const QString &Text)
    {
        for (const QRectF &other : r.TickLabels)
            if (other.intersects(Rect))
                return;
        r.TickLabels.push_back(Rect);
        p.setFont(s.Tick);
        p.setPen(Ink);
        p.drawText(Rect, Align, Text);
    }

    double TickSpacingY() const { return Metrics(s.Tick).height() * 1.4; }
    double TickSpacingX(double Lo, double Hi) const
    {
        const QFontMetricsF m = Metrics(s.Tick);
        const double widest = std::max(m.horizontalAdvance(FormatTick(Lo, 1, 0)), m.horizontalAdvance(FormatTick(Hi, 1, 0)));
        return widest + 2.5 * m.horizontalAdvance(QLatin1Char('0'));
    }
    double YLabelsWidth(const TAxis &A) const
    {
        const QFontMetricsF m = Metrics(s.Tick);
        double w = 0;
        for (double t : A.Ticks)
            w = std::max(w, m.horizontalAdvance(FormatTick(t, A.Step, -1)));
        return w;
    }
    // Room left of a panel: the rotated label, then the tick labels.
    double LeftMargin(double LabelsWidth) const
    {
        return s.Pad + Metrics(s.Label).height() + s.Pad * 0.6 + LabelsWidth + s.TickLen * 0.8;
    }
    double BottomMargin() const
    {
        return s.TickLen * 0.8 + Metrics(s.Tick).height() + s.Pad * 0.4 + Metrics(s.Label).height() + s.Pad;
    }
    double RightMargin(const TAxis &X) const
    {
        const QFontMetricsF m = Metrics(s.Tick);
        return s.Pad + m.horizontalAdvance(FormatTick(X.Hi, X.Step, -1)) / 2;
    }

    void FramePanel(const TPanelMap &M, bool XLabels)
    {
        r.Panels.push_back(M);
        QPen frame(Frame, s.Thin);
        frame.setJoinStyle(Qt::MiterJoin);
        p.setPen(frame);
        p.setBrush(Qt::NoBrush);
        p.drawRect(M.Rect);

        QPainterPath ticks; // inwards, so nothing of the panel's drawing lies outside it
        for (double t : M.Y.Ticks) {
            const double y = M.ToPoint(M.X.Lo, t).y();
            ticks.moveTo(M.Rect.left(), y);
            ticks.lineTo(M.Rect.left() + s.TickLen, y);
        }
        for (double t : M.X.Ticks) {
            const double x = M.ToPoint(t, M.Y.Lo).x();
            ticks.moveTo(x, M.Rect.bottom());
            ticks.lineTo(x, M.Rect.bottom() - s.TickLen);
        }
        p.drawPath(ticks);

        const QFontMetricsF m = Metrics(s.Tick);
        const double h = m.height();
        for (double t : M.Y.Ticks) {
            const QString text = FormatTick(t, M.Y.Step, -1);
            const double w = m.horizontalAdvance(text);
            const double y = M.ToPoint(M.X.Lo, t).y();
            TickLabel(QRectF(M.Rect.left() - s.TickLen * 0.8 - w, y - h / 2, w, h), Qt::AlignRight | Qt::AlignVCenter, text);
        }
        if (!XLabels)
            return;
        for (double t : M.X.Ticks) {
            const QString text = FormatTick(t, M.X.Step, -1);
            const double w = m.horizontalAdvance(text);
            const double x = M.ToPoint(t, M.Y.Lo).x();
            TickLabel(QRectF(x - w / 2, M.Rect.bottom() + s.TickLen * 0.8, w, h), Qt::AlignCenter, text);
        }
    }

    void XLabel(const QRectF &Span, const QString &Text)
    {
        const QFontMetricsF m = Metrics(s.Label);
        const double y = Span.bottom() + s.TickLen * 0.8 + Metrics(s.Tick).height() + s.Pad * 0.4;
        p.setFont(s.Label);
        p.setPen(Ink);
        p.drawText(QRectF(Span.left(), y, Span.width(), m.height()), Qt::AlignHCenter | Qt::AlignTop, Text);
    }

    // The y label, turned to read upwards, centred on Span's height; the
    // short form, or an elided one, where the long one is taller than Span.
    void YLabel(const QRectF &Span, const QString &Long, const QString &Short)
    {
        const QFontMetricsF m = Metrics(s.Label);
        QString text = Long;
        if (m.horizontalAdvance(text) > Span.height() && !Short.isEmpty())
            text = Short;
        if (m.horizontalAdvance(text) > Span.height() && !Short.isEmpty())
            text = Short.section(QLatin1Char(' '), 0, 0); // the symbol alone
        text = m.elidedText(text, Qt::ElideRight, Span.height());
        const double x = s.Pad;
        p.save();
        p.translate(x, Span.center().y());
        p.rotate(-90);
        p.setFont(s.Label);
        p.setPen(Ink);
        p.drawText(QRectF(-Span.height() / 2, 0, Span.height(), m.height()), Qt::AlignHCenter | Qt::AlignTop, text);
        p.restore();
    }

    QPen TracePen(const QColor &Colour, double Width, Qt::PenStyle Style = Qt::SolidLine) const
    {
        QPen pen(Colour, Width, Style);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Style == Qt::SolidLine ? Qt::RoundCap : Qt::FlatCap);
        return pen;
    }

    void Stroke(const QPainterPath &Path, const QPen &Pen)
    {
        if (Path.isEmpty())
            return;
        p.setPen(Pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(Path);
    }

    // Legend entries in rows from Left to Right, starting at Top; returns
    // the bottom of the last row.
    double Legend(const std::vector<TLegendEntry> &Entries, double Left, double Right, double Top)
    {
        if (Entries.empty())
            return Top;
        const QFontMetricsF m = Metrics(s.Tick);
        const double em = m.horizontalAdvance(QLatin1Char('M')), rowH = m.height() * 1.25, swatch = 2.2 * em;
        double x = Left, y = Top;
        QRectF row(Left, Top, 0, rowH);
        auto closeRow = [&] {
            if (row.width() > 0)
                r.Legends.push_back(row);
        };
        for (const TLegendEntry &e : Entries) {
            const double w = swatch + 0.4 * em + m.horizontalAdvance(e.Text);
            if (x > Left && x + w > Right) {
                closeRow();
                x = Left;
                y += rowH;
                row = QRectF(Left, y, 0, rowH);
            }
            const double cy = y + rowH / 2;
            if (e.Kind == TLegendEntry::Line) {
                QPainterPath line;
                line.moveTo(x, cy);
                line.lineTo(x + swatch, cy);
                Stroke(line, TracePen(e.Colour, e.Width, e.Style));
            } else {
                Marker(QPointF(x + swatch / 2, cy), e.Kind == TLegendEntry::FilledMarker);
            }
            p.setFont(s.Tick);
            p.setPen(Ink);
            p.drawText(QRectF(x + swatch + 0.4 * em, y, w, rowH), Qt::AlignLeft | Qt::AlignVCenter, e.Text);
            row.setRight(x + w);
            x += w + 1.2 * em;
        }
        closeRow();
        return y + rowH + s.Pad * 0.5;
    }

    double MarkerRadius() const { return s.Unit * 0.33; }
    void Marker(QPointF At, bool Filled)
    {
        p.setPen(QPen(Ink, s.Thin * 1.3));
        p.setBrush(Filled ? QBrush(Ink) : QBrush(Qt::white));
        p.drawEllipse(At, MarkerRadius(), MarkerRadius());
        p.setBrush(Qt::NoBrush);
    }

    // --- The time view ---

    void TimeView(const TTimeView &V, double Top)
    {
        const int n = int(V.Panels.size());
        if (n == 0)
            return;
        const double bottom = size.height() - BottomMargin();
        double gap = std::max(s.Pad * 1.2, Metrics(s.Tick).height() * 1.1);
        double weights = 0;
        for (const TTimePanel &panel : V.Panels)
            weights += panel.Weight;
        // Panels named by a tag get a row above them for it, off the trace.
        const bool tags = std::any_of(V.Panels.begin(), V.Panels.end(), [](const TTimePanel &p) { return !p.Tag.isEmpty(); });
        double tagRow = tags ? Metrics(s.Tick).height() * 1.1 : 0;
        if (tags)
            gap = s.Pad * 0.5;
        double room = bottom - Top - gap * (n - 1) - tagRow * n;
        if (room < n * Metrics(s.Tick).height() * 2) { // crowded: the panels before the gaps
            gap = s.Pad * 0.4;
            tagRow = 0; // the tags go inside
            room = bottom - Top - gap * (n - 1);
        }
        room = std::max(room, double(n));

        // Heights first: they decide the y ticks, whose widths decide the left margin.
        std::vector<std::pair<double, double>> spans; // top, height
        std::vector<TAxis> ys;
        std::vector<std::pair<double, double>> ranges; // each trace's values
        double y = Top, labels = 0;
        for (const TTimePanel &panel : V.Panels) {
            const double h = room * panel.Weight / weights;
            y += tagRow;
            spans.emplace_back(y, h);
            y += h + gap;
            double lo = INFINITY, hi = -INFINITY;
            for (const QPointF &pt : panel.Trace.Points) {
                lo = std::min(lo, pt.y());
                hi = std::max(hi, pt.y());
            }
            if (!panel.Trace.Spikes.empty())
                hi = std::max(hi, panel.Trace.HighestCutoff());
            if (!std::isfinite(lo)) {
                lo = 0;
                hi = 1;
            }
            if (lo >= 0 && hi > 0)
                lo = 0; // a current's panel starts at zero
            ranges.emplace_back(lo, hi);
            ys.push_back(PaddedAxis(lo, hi, h, TickSpacingY()));
        }
        if (!V.SharedLabel.isEmpty()) {
            // One quantity in every panel: one range, so the panels compare.
            double lo = INFINITY, hi = -INFINITY, h = INFINITY;
            for (std::size_t i = 0; i < ys.size(); ++i) {
                lo = std::min(lo, ranges[i].first);
                hi = std::max(hi, ranges[i].second);
                h = std::min(h, spans[i].second);
            }
            for (TAxis &a : ys)
                a = PaddedAxis(lo, hi, h, TickSpacingY());
        }
        for (const TAxis &a : ys)
            labels = std::max(labels, YLabelsWidth(a));
        const double left = LeftMargin(labels);
        const TAxis xProbe = FixedAxis(0, V.T, size.width() - left, TickSpacingX(0, V.T));
        const double right = size.width() - RightMargin(xProbe);
        const TAxis x = FixedAxis(0, V.T, right - left, TickSpacingX(0, V.T));

        for (int i = 0; i < n; ++i) {
            const TTimePanel &panel = V.Panels[std::size_t(i)];
            const TPanelMap m{QRectF(left, spans[std::size_t(i)].first, right - left, spans[std::size_t(i)].second), x,
                              ys[std::size_t(i)]};
            FramePanel(m, i == n - 1);
            Stroke(ClippedPolyline(TracePoints(panel.Trace, m), m.Rect), TracePen(panel.Colour, s.Line));
            if (V.SharedLabel.isEmpty())
                YLabel(m.Rect, panel.Label, panel.ShortLabel);
            if (!panel.Tag.isEmpty())
                Tag(m.Rect, panel.Tag, tagRow);
        }
        const QRectF last = r.Panels.back().Rect;
        if (!V.SharedLabel.isEmpty())
            YLabel(QRectF(left, Top, right - left, last.bottom() - Top), V.SharedLabel, QString());
        XLabel(last, QStringLiteral("Time (ms)"));
    }

    // The trace in figure coordinates, each spike drawn to the cutoff, and
    // the runs of one value reduced to their ends.
    static std::vector<QPointF> TracePoints(const TTimeTrace &T, const TPanelMap &M)
    {
        std::vector<QPointF> values;
        values.reserve(T.Points.size() + T.Spikes.size());
        std::size_t spike = 0;
        std::vector<bool> keep;
        for (const QPointF &pt : T.Points) {
            while (spike < T.Spikes.size() && T.Spikes[spike] < pt.x() - 1e-9)
                ++spike;
            if (spike < T.Spikes.size() && std::fabs(T.Spikes[spike] - pt.x()) <= 1e-9) {
                // Straight up from the last value to the cutoff, then the reset.
                values.emplace_back(values.empty() ? pt.x() : values.back().x(), T.CutoffOf(spike));
                keep.push_back(true);
                ++spike;
                values.push_back(pt);
                keep.push_back(true);
                continue;
            }
            values.push_back(pt);
            keep.push_back(false);
        }
        std::vector<QPointF> points;
        points.reserve(values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            const bool flat = i > 0 && i + 1 < values.size() && values[i - 1].y() == values[i].y()
                              && values[i + 1].y() == values[i].y();
            if (!flat || keep[i])
                points.push_back(M.ToPoint(values[i].x(), values[i].y()));
        }
        return points;
    }

    // A panel's name in the row above it, or where there is no room for
    // that row, in its upper left corner on white.
    void Tag(const QRectF &Panel, const QString &Text, double Row)
    {
        const QFontMetricsF m = Metrics(s.Tick);
        if (Row > 0) {
            p.setFont(s.Tick);
            p.setPen(Ink);
            p.drawText(QRectF(Panel.left(), Panel.top() - Row, Panel.width(), Row), Qt::AlignLeft | Qt::AlignVCenter, Text);
            return;
        }
        const QRectF box(Panel.left() + s.TickLen + s.Pad * 0.3, Panel.top() + s.Thin + 1,
                         std::min(m.horizontalAdvance(Text) + s.Pad * 0.6, Panel.width() / 2), std::min(m.height(), Panel.height() - 2 * s.Thin - 2));
        if (box.height() <= 0)
            return;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawRect(box);
        p.setBrush(Qt::NoBrush);
        p.setFont(s.Tick);
        p.setPen(Ink);
        p.drawText(box, Qt::AlignCenter, m.elidedText(Text, Qt::ElideRight, box.width()));
    }

    // --- The phase plane ---

    void PhaseView(const TPhaseView &V, double Top)
    {
        const std::vector<TEquilibrium> eq = Equilibria(V.Model);
        std::vector<TLegendEntry> legend;
        legend.push_back({QStringLiteral("trajectory"), Teal, Qt::SolidLine, s.Line});
        if (V.ShowResets && !V.Resets.empty())
            legend.push_back({QStringLiteral("reset"), ResetGrey, Qt::DashLine, s.Thin});
        legend.push_back({QStringLiteral("v-nullcline"), VNullColour, Qt::SolidLine, s.Line});
        legend.push_back({QStringLiteral("u-nullcline"), UNullColour, Qt::SolidLine, s.Line});
        const bool anyStable = std::any_of(eq.begin(), eq.end(), [](const TEquilibrium &e) { return e.Stable; });
        const bool anyUnstable = std::any_of(eq.begin(), eq.end(), [](const TEquilibrium &e) { return !e.Stable; });
        if (anyStable)
            legend.push_back({QStringLiteral("stable equilibrium"), Ink, Qt::SolidLine, 1, TLegendEntry::FilledMarker});
        if (anyUnstable)
            legend.push_back({QStringLiteral("unstable equilibrium"), Ink, Qt::SolidLine, 1, TLegendEntry::OpenMarker});

        double vLo = INFINITY, vHi = -INFINITY, uLo = INFINITY, uHi = -INFINITY;
        auto take = [&](QPointF pt) {
            vLo = std::min(vLo, pt.x());
            vHi = std::max(vHi, pt.x());
            uLo = std::min(uLo, pt.y());
            uHi = std::max(uHi, pt.y());
        };
        for (const auto &piece : V.Flow)
            for (const QPointF &pt : piece)
                take(pt);
        for (const QLineF &l : V.Resets) {
            take(l.p1());
            take(l.p2());
        }
        for (const TEquilibrium &e : eq)
            take(QPointF(e.v, e.u));
        if (!std::isfinite(vLo)) {
            vLo = V.Model.K.vr - 10;
            vHi = V.Model.K.vt + 10;
            uLo = -10;
            uHi = 10;
        }

        const TPanelMap m = PanelUnderLegend(
            legend, Top, QStringLiteral("-000"), [&](double h) { return PaddedAxis(uLo, uHi, h, TickSpacingY()); },
            [&](double w) { return PaddedAxis(vLo, vHi, w, TickSpacingX(vLo, vHi)); });
        const TAxis &x = m.X;
        // The nullclines over the whole v range, cut to the panel.
        std::vector<QPointF> vNull, uNull;
        const int samples = 400;
        for (int i = 0; i <= samples; ++i) {
            const double v = x.Lo + (x.Hi - x.Lo) * i / samples;
            vNull.push_back(m.ToPoint(v, VNullcline(V.Model, v)));
        }
        // The u-nullcline of the cell's rule: a line, or sampled where it
        // bends (a cubic) and cut where it jumps (b switching with v).
        QPainterPath uPath;
        const bool straight = !V.Model.Rule.Cubic && !V.Model.Rule.SwitchB;
        double jump = 0;
        const bool breaks = UNullclineBreaks(V.Model, jump) && jump > x.Lo && jump < x.Hi;
        for (int i = 0; i <= (straight ? 1 : samples); ++i) {
            const double v = x.Lo + (x.Hi - x.Lo) * i / (straight ? 1 : samples);
            if (breaks && !uNull.empty() && v > jump && x.Lo + (x.Hi - x.Lo) * (i - 1) / samples <= jump) {
                uNull.push_back(m.ToPoint(jump, UNullcline(V.Model, jump)));
                uPath.addPath(ClippedPolyline(uNull, m.Rect));
                uNull = {m.ToPoint(jump, UNullclineAbove(V.Model, jump))};
            }
            uNull.push_back(m.ToPoint(v, UNullcline(V.Model, v)));
        }
        uPath.addPath(ClippedPolyline(uNull, m.Rect));
        Stroke(ClippedPolyline(vNull, m.Rect), TracePen(VNullColour, s.Line));
        Stroke(uPath, TracePen(UNullColour, s.Line));

        if (V.ShowResets) {
            QPainterPath resets;
            for (const QLineF &l : V.Resets)
                resets.addPath(ClippedPolyline({m.ToPoint(l.x1(), l.y1()), m.ToPoint(l.x2(), l.y2())}, m.Rect));
            Stroke(resets, TracePen(ResetGrey, s.Thin, Qt::DashLine));
        }
        QPainterPath flow;
        for (const auto &piece : V.Flow) {
            std::vector<QPointF> points;
            points.reserve(piece.size());
            for (const QPointF &pt : piece)
                points.push_back(m.ToPoint(pt.x(), pt.y()));
            flow.addPath(ClippedPolyline(points, m.Rect));
        }
        Stroke(flow, TracePen(Teal, s.Line));

        const double rad = MarkerRadius() + s.Thin;
        for (const TEquilibrium &e : eq) {
            const QPointF at = m.ToPoint(e.v, e.u);
            if (m.Rect.adjusted(rad, rad, -rad, -rad).contains(at))
                Marker(at, e.Stable);
        }
        YLabel(m.Rect, QStringLiteral("Recovery u (pA)"), QStringLiteral("u (pA)"));
        XLabel(m.Rect, QStringLiteral("Membrane potential v (mV)"));
    }

    double LegendHeight(const std::vector<TLegendEntry> &Entries, double Left, double Right) const
    {
        if (Entries.empty())
            return 0;
        const QFontMetricsF m = Metrics(s.Tick);
        const double em = m.horizontalAdvance(QLatin1Char('M')), rowH = m.height() * 1.25, swatch = 2.2 * em;
        double x = Left;
        int rows = 1;
        for (const TLegendEntry &e : Entries) {
            const double w = swatch + 0.4 * em + m.horizontalAdvance(e.Text);
            if (x > Left && x + w > Right) {
                ++rows;
                x = Left;
            }
            x += w + 1.2 * em;
        }
        return rows * rowH + s.Pad * 0.5;
    }

    // --- The f-I curve ---

    // A panel under its legend, framed. The legend's rows depend on the
    // panel's width, which depends on the tick labels: the legend is laid out
    // first at a left margin guessed from WidestY; then the y axis takes the
    // height left, the left margin its labels, and the x axis the width left
    // of the margin its own last label needs.
    template <typename YAxisFor, typename XAxisFor>
    TPanelMap PanelUnderLegend(const std::vector<TLegendEntry> &Entries, double Top, const QString &WidestY,
                               YAxisFor YAxis, XAxisFor XAxis)
    {
        const double guess = LeftMargin(Metrics(s.Tick).horizontalAdvance(WidestY));
        const double legendBottom = Top + LegendHeight(Entries, guess, size.width() - s.Pad);
        const double h = std::max(size.height() - BottomMargin() - legendBottom, 1.0);
        const TAxis y = YAxis(h);
        const double left = LeftMargin(YLabelsWidth(y));
        const double right = size.width() - RightMargin(XAxis(size.width() - left));
        const TPanelMap m{QRectF(left, legendBottom, right - left, h), XAxis(right - left), y};
        Legend(Entries, left, right, Top);
        FramePanel(m, true);
        return m;
    }

    void FiView(const TFiView &V, double Top)
    {
        const QColor initialColour(220, 80, 0), steadyColour(0, 0, 255);
        double iLo = INFINITY, iHi = -INFINITY, rateHi = 10;
        for (const auto *curve : {&V.Initial, &V.Steady})
            for (const QPointF &pt : *curve) {
                iLo = std::min(iLo, pt.x());
                iHi = std::max(iHi, pt.x());
                rateHi = std::max(rateHi, pt.y());
            }
        if (!std::isfinite(iLo)) {
            iLo = 0;
            iHi = 1;
        }
        const bool markers = V.Steady.size() <= 60;
        std::vector<TLegendEntry> legend{
            {QStringLiteral("initial rate (first interval)"), initialColour, Qt::SolidLine, s.Line},
            {QStringLiteral("steady-state rate (last interval)"), steadyColour, Qt::SolidLine, s.Line}};
        if (V.Rheobase)
            legend.push_back({QStringLiteral("rheobase, %1 pA").arg(QString::number(*V.Rheobase, 'g', 6)), Ink, Qt::DashLine, s.Thin});

        const TPanelMap m = PanelUnderLegend(
            legend, Top, QStringLiteral("000"), [&](double h) { return FittedAxis(0, rateHi * 1.05, h, TickSpacingY()); },
            [&](double w) { return FixedAxis(iLo, iHi, w, TickSpacingX(iLo, iHi)); });

        if (V.Rheobase) {
            const double px = m.ToPoint(*V.Rheobase, 0).x();
            Stroke(ClippedPolyline({{px, m.Rect.bottom()}, {px, m.Rect.top()}}, m.Rect), TracePen(Ink, s.Thin, Qt::DashLine));
        }
        for (const auto &[curve, colour] : {std::pair{&V.Initial, initialColour}, std::pair{&V.Steady, steadyColour}}) {
            // No line joins a silent current to one that fires: the cell
            // starts firing somewhere between them, not along the line.
            std::vector<QPointF> points, piece;
            for (std::size_t i = 0; i < curve->size(); ++i) {
                const QPointF &pt = (*curve)[i];
                if (i > 0 && ((*curve)[i - 1].y() == 0) != (pt.y() == 0)) {
                    Stroke(ClippedPolyline(piece, m.Rect), TracePen(colour, s.Line));
                    piece.clear();
                }
                points.push_back(m.ToPoint(pt.x(), pt.y()));
                piece.push_back(points.back());
            }
            Stroke(ClippedPolyline(piece, m.Rect), TracePen(colour, s.Line));
            if (markers) {
                p.setPen(Qt::NoPen);
                p.setBrush(colour);
                const double rad = s.Line * 1.4;
                for (const QPointF &pt : points)
                    if (m.Rect.adjusted(rad, rad, -rad, -rad).contains(pt))
                        p.drawEllipse(pt, rad, rad);
                p.setBrush(Qt::NoBrush);
            }
        }
        YLabel(m.Rect, QStringLiteral("Firing rate (Hz)"), QStringLiteral("Rate (Hz)"));
        XLabel(m.Rect, QStringLiteral("Input current I (pA)"));
    }
};

} // namespace

TFigureReport PaintFigure(QPainter &P, const TFigure &F, QSizeF Size)
{
    return TFigurePainter(P, Size).Paint(F);
}
