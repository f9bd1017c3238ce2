#include "TracePlot.h"

#include "FigureWriter.h"

#include <QSaveFile>

#include <algorithm>

namespace {

const QColor Blue(0, 0, 255), Red(255, 0, 0), Green(0, 128, 0);

// The trace of one quantity over the last sweep: each tick's segment end,
// after the first segment's start.
TTimeTrace Trace(const std::vector<TTickResult> &Ticks, TSegment TTickResult::*Segment)
{
    TTimeTrace t;
    for (const TTickResult &tick : Ticks) {
        const TSegment &s = tick.*Segment;
        if (t.Points.empty())
            t.Points.emplace_back(s.x0, s.y0);
        t.Points.emplace_back(s.x1, s.y1);
    }
    return t;
}

TTimeView TimeView(const TTraceOptions &o, const TPlotData &Data)
{
    TTimeView view;
    view.T = double(Data.Model.T);
    auto membrane = [&](const TPlotRun &run) {
        TTimePanel p{QStringLiteral("Membrane potential v (mV)"), QStringLiteral("v (mV)"), QString(), Blue, 3,
                     Trace(run.LastSweep, &TTickResult::Membrane)};
        for (const TTickResult &tick : run.LastSweep)
            if (tick.Spiked)
                p.Trace.Spikes.push_back(tick.Membrane.x1);
        p.Trace.Cutoff = double(Data.Model.vpeak);
        return p;
    };
    if (!o.Currents.empty()) {
        for (const TPlotRun &run : Data.Runs) {
            TTimePanel p = membrane(run);
            p.Tag = QStringLiteral("%1 pA").arg(double(run.Current));
            p.Weight = 1;
            view.Panels.push_back(p);
        }
        view.SharedLabel = QStringLiteral("Membrane potential v (mV)");
        return view;
    }
    const TPlotRun &run = Data.Runs.back();
    const QStringList panels = o.Panels.isEmpty() ? QStringList{QStringLiteral("v"), QStringLiteral("I")} : o.Panels;
    for (const QString &name : panels) {
        if (name == QLatin1String("v"))
            view.Panels.push_back(membrane(run));
        else if (name == QLatin1String("u"))
            view.Panels.push_back({QStringLiteral("Recovery u (pA)"), QStringLiteral("u (pA)"), QString(), Green, 2,
                                   Trace(run.LastSweep, &TTickResult::Recovery)});
        else
            view.Panels.push_back({QStringLiteral("Input current I (pA)"), QStringLiteral("I (pA)"), QString(), Red, 1,
                                   Trace(run.LastSweep, &TTickResult::Current)});
    }
    return view;
}

// The trajectory between resets: each spike's piece ends at the cutoff
// (with u as it was before the reset's increment), and a reset line runs
// from there to the reset point.
TPhaseView PhaseView(const TTraceOptions &o, const TPlotData &Data)
{
    const TNeuronModel &m = Data.Model;
    const TPlotRun &run = Data.Runs.back();
    TPhaseView view;
    view.Model = {double(m.C), double(m.vr), double(m.vt), double(m.k), double(m.a), double(m.b), double(run.Current)};
    view.ShowResets = !o.NoResets;
    std::vector<QPointF> piece;
    for (const TTickResult &t : run.LastSweep) {
        if (piece.empty())
            piece.emplace_back(t.Phase.x0, t.Phase.y0);
        if (t.Spiked) {
            const QPointF peak(double(m.vpeak), t.Phase.y1 - double(m.d));
            piece.push_back(peak);
            view.Flow.push_back(std::move(piece));
            piece = {QPointF(t.Phase.x1, t.Phase.y1)};
            view.Resets.emplace_back(peak, piece.front());
        } else {
            piece.emplace_back(t.Phase.x1, t.Phase.y1);
        }
    }
    if (piece.size() > 1)
        view.Flow.push_back(std::move(piece));
    return view;
}

// The rate of an interval between the spikes inside the current's window:
// the first one's, or the last one's; zero with fewer than two spikes.
double Rate(const std::vector<double> &Spikes, const TTraceOptions &o, bool First)
{
    std::vector<double> inside;
    std::copy_if(Spikes.begin(), Spikes.end(), std::back_inserter(inside),
                 [&](double t) { return t > o.WindowLo && t < o.WindowHi; });
    if (inside.size() < 2)
        return 0;
    const double interval = First ? inside[1] - inside[0] : inside.back() - inside[inside.size() - 2];
    return interval > 0 ? 1000 / interval : 0;
}

TFiView FiView(const TTraceOptions &o, const TPlotData &Data)
{
    TFiView view;
    for (const TPlotRun &run : Data.Runs) {
        view.Initial.emplace_back(double(run.Current), Rate(run.FirstSpikes, o, true));
        view.Steady.emplace_back(double(run.Current), Rate(run.LastSpikes, o, false));
        const bool fires = std::any_of(run.FirstSpikes.begin(), run.FirstSpikes.end(),
                                       [&](double t) { return t > o.WindowLo && t < o.WindowHi; });
        if (fires && !view.Rheobase)
            view.Rheobase = double(run.Current);
    }
    return view;
}

bool Modified(const TTraceOptions &o)
{
    return o.vpeak || std::any_of(o.Constants.begin(), o.Constants.end(), [](const auto &c) { return c.has_value(); });
}

} // namespace

TFigureTitle TitleFor(const TTraceOptions &o, const TPlotData &Data)
{
    TFigureTitle t;
    t.Cell = o.Preset && !Modified(o) ? QLatin1String(o.Preset->Name) : QStringLiteral("custom");
    if (o.Fi) {
        t.Currents = {o.Fi->Lo, o.Fi->Current(o.Fi->Points - 1)};
        t.FiStep = o.Fi->Step;
    } else {
        for (const TPlotRun &run : Data.Runs)
            t.Currents.push_back(double(run.Current));
    }
    t.From = o.WindowLo;
    t.To = o.WindowHi;
    t.Method = QStringLiteral("window"); // the window's own step
    t.Step = double(Data.Model.tau);
    return t;
}

TFigure FigureFor(const TTraceOptions &o, const TPlotData &Data)
{
    TFigure f;
    f.Title = TitleFor(o, Data).Text();
    if (o.Fi)
        f.View = FiView(o, Data);
    else if (o.Phase)
        f.View = PhaseView(o, Data);
    else
        f.View = TimeView(o, Data);
    return f;
}

bool WritePlot(const TTraceOptions &o, const TPlotData &Data, QString &Error)
{
    const TFigureFormat format = FigureFormatOf(o.PlotFile).value_or(TFigureFormat::Png);
    QSaveFile file(o.PlotFile); // written under another name, renamed when complete
    if (!file.open(QIODevice::WriteOnly)) {
        Error = QStringLiteral("cannot write the picture %1: %2.").arg(o.PlotFile, file.errorString());
        return false;
    }
    QString why;
    if (!WriteFigure(FigureFor(o, Data), format, o.PlotSize, o.PlotScale, file, why)) {
        file.cancelWriting();
        Error = QStringLiteral("cannot write the picture %1: %2.").arg(o.PlotFile, why);
        return false;
    }
    if (!file.commit()) {
        Error = QStringLiteral("cannot write the picture %1: %2.").arg(o.PlotFile, file.errorString());
        return false;
    }
    return true;
}
