#include "TracePlot.h"

#include "FigureWriter.h"
#include "TraceFileWrite.h"

#include <QBuffer>

#include <algorithm>

namespace {

const QColor Blue(0, 0, 255), Red(255, 0, 0), Green(0, 128, 0);

// One quantity of a run's last sweep against time: a point at every step's
// time n * dt, the result of that step.
TTimeTrace Trace(const TPlotRun &Run, double TCellStep::*Value)
{
    TTimeTrace t;
    const double dt = 1.0 / Run.Setup.StepsPerMs;
    t.Points.reserve(Run.LastSweep.size());
    for (const TCellStep &s : Run.LastSweep)
        t.Points.emplace_back(double(s.N) * dt, s.*Value);
    return t;
}

// The cutoff a spike reached: vpeak, moved with u by the cell's rule.
double CutoffOf(const TPlotRun &Run, const TCellStep &Step)
{
    return Run.Setup.Constants.vpeak + Run.Setup.Rule->CutoffSlope * Step.PeakU;
}

QString Pa(double Current)
{
    return QString::number(Current, 'g', 15);
}

// A panel's name: its current, or the burst mode's step and the current after it.
QString TagOf(const TPlotRun &Run)
{
    if (!Run.Burst)
        return QStringLiteral("%1 pA").arg(Pa(Run.Current));
    return QStringLiteral("%1 pA for %2 ms, then %3 pA")
        .arg(Pa(Run.Setup.Inside))
        .arg(Run.Setup.WindowHi)
        .arg(Pa(Run.Current));
}

TTimeView TimeView(const TTraceOptions &o, const TPlotData &Data)
{
    TTimeView view;
    view.T = 0;
    for (const TPlotRun &run : Data.Runs)
        view.T = std::max(view.T, double(run.Setup.T));
    auto membrane = [&](const TPlotRun &run) {
        TTimePanel p{QStringLiteral("Membrane potential v (mV)"), QStringLiteral("v (mV)"), QString(), Blue, 3,
                     Trace(run, &TCellStep::V)};
        const bool moves = run.Setup.Rule->CutoffSlope != 0;
        for (const TCellStep &s : run.LastSweep)
            if (s.Spiked) {
                p.Trace.Spikes.push_back(double(s.N) / run.Setup.StepsPerMs);
                if (moves)
                    p.Trace.Cutoffs.push_back(CutoffOf(run, s));
            }
        p.Trace.Cutoff = run.Setup.Constants.vpeak;
        return p;
    };
    if (!o.Currents.empty()) {
        for (const TPlotRun &run : Data.Runs) {
            TTimePanel p = membrane(run);
            p.Tag = TagOf(run);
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
                                   Trace(run, &TCellStep::U)});
        else
            view.Panels.push_back({QStringLiteral("Input current I (pA)"), QStringLiteral("I (pA)"), QString(), Red, 1,
                                   Trace(run, &TCellStep::I)});
    }
    return view;
}

// The phase plane's model: the constants, the cell's rule for u, and the
// current inside the window.
TPhaseModel PhaseModelOf(const TPlotRun &Run)
{
    const TCellConstants &k = Run.Setup.Constants;
    const TCellRule &r = *Run.Setup.Rule;
    TPhaseModel m{k.C, k.vr, k.vt, k.k, k.a, k.b, Run.Setup.Inside};
    m.SwitchB = r.SwitchB;
    m.BSwitchV = r.BSwitchV;
    m.BAbove = r.BAbove;
    m.Cubic = r.Cubic;
    m.Vb = r.Vb;
    return m;
}

// The trajectory between resets: each spike's piece ends at the cell's
// cutoff (with u as it was before the reset), and a reset line runs from
// there to the reset point.
TPhaseView PhaseView(const TTraceOptions &o, const TPlotData &Data)
{
    const TPlotRun &run = Data.Runs.back();
    TPhaseView view;
    view.Model = PhaseModelOf(run);
    view.ShowResets = !o.NoResets;
    std::vector<QPointF> piece;
    for (const TCellStep &s : run.LastSweep) {
        if (piece.empty())
            piece.emplace_back(s.LastV, s.LastU);
        if (s.Spiked) {
            const QPointF peak(CutoffOf(run, s), s.PeakU);
            piece.push_back(peak);
            view.Flow.push_back(std::move(piece));
            piece = {QPointF(s.V, s.U)};
            view.Resets.emplace_back(peak, piece.front());
        } else {
            piece.emplace_back(s.V, s.U);
        }
    }
    if (piece.size() > 1)
        view.Flow.push_back(std::move(piece));
    return view;
}

// The book's two f-I curves from the last sweep of each current: the
// initial rate (first interval) and the steady-state rate (last interval),
// zero where there is no interval; the rheobase where a spike first falls
// in the window.
TFiView FiView(const TPlotData &Data)
{
    TFiView view;
    for (const TPlotRun &run : Data.Runs) {
        view.Initial.emplace_back(run.Current, run.RateInitialHz.value_or(0));
        view.Steady.emplace_back(run.Current, run.RateSteadyHz.value_or(0));
        if (run.Fires && !view.Rheobase)
            view.Rheobase = run.Current;
    }
    return view;
}

// A preset whose constants were changed is no longer the book's cell; a
// sweep of another length still is.
bool Modified(const TTraceOptions &o)
{
    return o.vpeak || std::any_of(o.Constants.begin(), o.Constants.end() - 1, [](const auto &c) { return c.has_value(); });
}

} // namespace

TFigureTitle TitleFor(const TTraceOptions &o, const TPlotData &Data)
{
    TFigureTitle t;
    t.Cell = o.Preset && !Modified(o) ? QLatin1String(o.Preset->Name) : QStringLiteral("custom");
    const TPlotRun &first = Data.Runs.front();
    if (o.Fi) {
        t.Currents = {o.Fi->Lo, o.Fi->Current(o.Fi->Points - 1)};
        t.FiStep = o.Fi->Step;
    } else {
        for (const TPlotRun &run : Data.Runs)
            if (!run.Burst)
                t.Currents.push_back(run.Current);
        for (const TPlotRun &run : Data.Runs)
            if (run.Burst) {
                t.BurstAfter.push_back(run.Current);
                t.BurstCurrent = run.Setup.Inside;
                t.BurstMs = run.Setup.WindowHi;
            }
    }
    // Where the current flows inside the sweep.
    t.From = first.Setup.WindowLo;
    t.To = std::min(first.Setup.WindowHi, first.Setup.T);
    if (!first.Burst)
        t.Outside = first.Setup.Outside;
    t.Method = first.Setup.Method == TMethod::Euler ? QStringLiteral("Euler") : QStringLiteral("window");
    t.Step = 1.0 / first.Setup.StepsPerMs;
    return t;
}

TFigure FigureFor(const TTraceOptions &o, const TPlotData &Data)
{
    TFigure f;
    f.Title = TitleFor(o, Data).Text();
    if (o.Fi)
        f.View = FiView(Data);
    else if (o.Phase)
        f.View = PhaseView(o, Data);
    else
        f.View = TimeView(o, Data);
    return f;
}

bool WritePlot(const TTraceOptions &o, const TPlotData &Data, const TPictureTarget &Target, QString &Error)
{
    // Made in memory first, so that a failure is known before any file is
    // touched; then written whole or not at all.
    const TFigureFormat format = FigureFormatOf(o.PlotFile).value_or(TFigureFormat::Png);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString why;
    if (!WriteFigure(FigureFor(o, Data), format, o.PlotSize, o.PlotScale, buffer, why) || bytes.isEmpty()) {
        Error = QStringLiteral("cannot make the picture %1: %2. No file is written.")
                    .arg(QuotedName(Target.Path), why.isEmpty() ? QStringLiteral("the writer made no data") : why);
        return false;
    }
    return WriteWhole(Target, bytes, Error);
}
