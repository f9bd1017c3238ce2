#include "FigureOfRun.h"

#include "FigureSizes.h"
#include "RunPool.h"

#include <algorithm>
#include <cmath>

namespace {

const QColor Blue(0, 0, 255), Red(255, 0, 0), Green(0, 128, 0);

// One quantity of a run's last sweep against time: a point at every step's
// time n * dt, the result of that step. The accurate method's spikes fall
// between rows: each adds the value just before the reset and just after
// it at the spike's own instant.
// How many samples of the accurate method's dense output a figure draws in
// each row's interval: four to a pixel of a time axis Pixels wide (the
// phase plane, whose trajectory runs fastest where time shows least: some
// 100000 over the sweep), down to 0.01 ms, the noise's grid; the figure
// then leaves out the points the eye cannot tell from the line.
int SamplesPerRow(const TCellSetup &Setup, double Pixels)
{
    const double row = 1.0 / Setup.StepsPerMs, finest = std::max(double(Setup.T) / (4 * Pixels), 0.01);
    return int(std::clamp(std::lround(row / finest), 1L, 25L));
}

// The accurate method's last sweep finer than its rows: run again from its
// first row's state with its dense output sampled between the rows, the
// rows' own values kept at their times. None
// where that run does not give the kept rows again (a sweep retuned as it
// ran, a later sweep's noise): the rows are drawn as they are.
std::vector<TFineSample> FineSamples(const TPlotRun &Run, double Pixels)
{
    std::vector<TFineSample> fine;
    if (Run.Setup.Method != TMethod::Exact || Run.LastSweep.empty() || Run.LastSweep.front().N != 0)
        return fine;
    TCellSetup setup = Run.Setup;
    setup.V0 = Run.LastSweep.front().V;
    setup.U0 = Run.LastSweep.front().U;
    TCellSweep sweep(setup);
    sweep.SampleFinely(SamplesPerRow(setup, Pixels), &fine);
    auto same = [](double a, double b) { return std::fabs(a - b) <= 1e-6 * (1 + std::fabs(b)); };
    for (const TCellStep &kept : Run.LastSweep) {
        const TCellStep r = sweep.Step();
        if (r.Divergence || r.SweepEnd || r.N != kept.N || !same(r.V, kept.V) || !same(r.U, kept.U) || fine.empty())
            return {};
        fine.back() = {fine.back().T, kept.V, kept.U}; // the rows themselves, as every other output has them
    }
    return fine;
}

// The accurate method's v and u come from its dense output, finer than the
// rows (Fine, where not empty).
TTimeTrace Trace(const TPlotRun &Run, double TCellStep::*Value, const std::vector<TFineSample> &Fine = {})
{
    TTimeTrace t;
    const double dt = 1.0 / Run.Setup.StepsPerMs;
    const bool exact = Run.Setup.Method == TMethod::Exact;
    const bool fine = exact && !Fine.empty() && (Value == &TCellStep::V || Value == &TCellStep::U);
    std::vector<std::pair<double, double>> samples; // (ms, value)
    samples.reserve(fine ? Fine.size() : Run.LastSweep.size());
    if (fine)
        for (const TFineSample &f : Fine)
            samples.emplace_back(f.T, Value == &TCellStep::V ? f.V : f.U);
    else
        for (const TCellStep &s : Run.LastSweep)
            samples.emplace_back(double(s.N) * dt, s.*Value);
    t.Points.reserve(samples.size() + 2 * Run.Spikes.size());
    std::size_t next = 0;
    for (const auto &[time, value] : samples) {
        for (; exact && next < Run.Spikes.size() && Run.Spikes[next].T < time; ++next) {
            const TSpike &spike = Run.Spikes[next];
            double v = 0, u = spike.PeakU;
            const double peak = Cutoff(*Run.Setup.Rule, Run.Setup.Constants.vpeak, u);
            if (Value == &TCellStep::V) {
                t.Points.emplace_back(spike.T, peak);
                Reset(*Run.Setup.Rule, Run.Setup.Constants, v, u);
                t.Points.emplace_back(spike.T, v);
            } else if (Value == &TCellStep::U) {
                t.Points.emplace_back(spike.T, u);
                Reset(*Run.Setup.Rule, Run.Setup.Constants, v, u);
                t.Points.emplace_back(spike.T, u);
            }
        }
        t.Points.emplace_back(time, value);
    }
    return t;
}

// The times the spikes of a run's last sweep are drawn at.
std::vector<TSpike> DrawnSpikes(const TPlotRun &Run)
{
    if (Run.Setup.Method == TMethod::Exact)
        return Run.Spikes;
    std::vector<TSpike> spikes;
    for (const TCellStep &s : Run.LastSweep)
        if (s.Spiked)
            spikes.push_back({s.N, double(s.N) / Run.Setup.StepsPerMs, s.PeakU});
    return spikes;
}

// The cutoff a spike reached: vpeak, moved with u by the cell's rule.
double CutoffOf(const TPlotRun &Run, double PeakU)
{
    return Cutoff(*Run.Setup.Rule, Run.Setup.Constants.vpeak, PeakU);
}

// A panel's name: its current, or the burst mode's step and the current
// after it; the short form leaves the step's length to the current drawn
// under the panel.
TPhrases TagOf(const TPlotRun &Run, bool Short)
{
    const QString pA = QStringLiteral("pA");
    if (!Run.Burst)
        return {{Quantity(Run.Current, pA)}};
    const QString step = Quantity(Run.Setup.Inside, pA);
    return {{Short ? step : QStringLiteral("%1 for %2").arg(step, Quantity(Run.Setup.WindowHi, QStringLiteral("ms")))},
            {QStringLiteral("then %1").arg(Quantity(Run.Current, pA)), QStringLiteral(", ")}};
}

// The current of a window protocol against time: the current outside at
// the sweep's ends, the step at the window's edges (the current inside
// strictly between them), as the book draws it.
std::vector<QPointF> Protocol(const TCellSetup &Setup)
{
    const double lo = Setup.WindowLo, hi = std::min(double(Setup.WindowHi), double(Setup.T)), t = Setup.T;
    return {{0, Setup.Outside}, {lo, Setup.Outside}, {lo, Setup.Inside},
            {hi, Setup.Inside}, {hi, Setup.Outside}, {t, Setup.Outside}};
}

// Each run's finer samples (FineSamples), Fine[i] for Data.Runs[i].
using TFine = std::vector<std::vector<TFineSample>>;

TTimeView TimeView(const TRunRequest &o, const TFigureRequest &Figure, const TPlotData &Data, const TFine &Fine)
{
    TTimeView view;
    view.T = 0;
    for (const TPlotRun &run : Data.Runs)
        view.T = std::max(view.T, double(run.Setup.T));
    const QString mV = QStringLiteral("mV"), pA = QStringLiteral("pA");
    auto membrane = [&](const TPlotRun &run, const std::vector<TFineSample> &fine) {
        TTimePanel p{QStringLiteral("Membrane potential v (mV)"),
                     QStringLiteral("v (mV)"),
                     mV,
                     Blue,
                     3,
                     Trace(run, &TCellStep::V, fine),
                     {},
                     {},
                     {}};
        const bool moves = run.Setup.Rule->CutoffSlope != 0;
        for (const TSpike &s : DrawnSpikes(run)) {
            p.Trace.Spikes.push_back(s.T);
            if (moves)
                p.Trace.Cutoffs.push_back(CutoffOf(run, s.PeakU));
        }
        p.Trace.Cutoff = run.Setup.Constants.vpeak;
        return p;
    };
    if (!o.Currents.empty()) {
        // The book's figure: v for each current, the current drawn under it.
        for (std::size_t i = 0; i < Data.Runs.size(); ++i) {
            const TPlotRun &run = Data.Runs[i];
            TTimePanel p = membrane(run, Fine[i]);
            p.Tag = TagOf(run, false);
            if (run.Burst)
                p.ShortTag = TagOf(run, true);
            p.Weight = 1;
            p.Protocol = Protocol(run.Setup);
            view.Panels.push_back(p);
        }
        view.SharedLabel = QStringLiteral("Membrane potential v (mV)");
        return view;
    }
    const TPlotRun &run = Data.Runs.back();
    const TPanels panels = Figure.Panels.Empty() ? TPanels().Add(TPanel::V).Add(TPanel::I) : Figure.Panels;
    for (TPanel panel : PanelOrder) {
        if (!panels.Has(panel))
            continue;
        if (panel == TPanel::V)
            view.Panels.push_back(membrane(run, Fine.back()));
        else if (panel == TPanel::U)
            view.Panels.push_back({QStringLiteral("Recovery u (pA)"),
                                   QStringLiteral("u (pA)"),
                                   pA,
                                   Green,
                                   2,
                                   Trace(run, &TCellStep::U, Fine.back()),
                                   {},
                                   {},
                                   {}});
        else
            view.Panels.push_back({QStringLiteral("Input current I (pA)"),
                                   QStringLiteral("I (pA)"),
                                   pA,
                                   Red,
                                   1,
                                   Trace(run, &TCellStep::I),
                                   {},
                                   {},
                                   {}});
    }
    return view;
}

// The phase plane's model: the constants, the cell's rule for u, and the
// current inside the window.
TPhaseModel PhaseModelOf(const TPlotRun &Run)
{
    return TPhaseModel{Run.Setup.Constants, *Run.Setup.Rule, Run.Setup.Inside};
}

// The trajectory between resets: each spike's piece ends at the cell's
// cutoff (with u as it was before the reset), and a reset line runs from
// there to the reset point.
TPhaseView PhaseView(const TFigureRequest &Figure, const TPlotData &Data, const std::vector<TFineSample> &Fine)
{
    const TPlotRun &run = Data.Runs.back();
    TPhaseView view;
    view.Model = PhaseModelOf(run);
    if (run.Burst) {
        // The step first, then the current the cell bursts at.
        view.Before = run.Setup.Inside;
        view.Model.I = run.Current;
    }
    view.ShowResets = Figure.Resets;
    std::vector<QPointF> piece;
    if (const std::vector<TFineSample> &fine = Fine; !fine.empty()) {
        // The dense output's samples, cut at each spike's instant: up to
        // the cutoff, then on from the reset point.
        std::size_t next = 0;
        for (const TFineSample &f : fine) {
            for (; next < run.Spikes.size() && run.Spikes[next].T < f.T; ++next) {
                const TSpike &spike = run.Spikes[next];
                const QPointF peak(CutoffOf(run, spike.PeakU), spike.PeakU);
                piece.push_back(peak);
                view.Flow.push_back(std::move(piece));
                double v = 0, u = spike.PeakU;
                Reset(*run.Setup.Rule, run.Setup.Constants, v, u);
                piece = {QPointF(v, u)};
                view.Resets.emplace_back(peak, piece.front());
            }
            piece.emplace_back(f.V, f.U);
        }
        if (piece.size() > 1)
            view.Flow.push_back(std::move(piece));
        return view;
    }
    for (const TCellStep &s : run.LastSweep) {
        if (piece.empty())
            piece.emplace_back(s.LastV, s.LastU);
        if (s.Spiked) {
            const QPointF peak(CutoffOf(run, s.PeakU), s.PeakU);
            piece.push_back(peak);
            view.Flow.push_back(std::move(piece));
            if (run.Setup.Method == TMethod::Exact) {
                // The reset point itself, then on to the row's state.
                double v = 0, u = s.PeakU;
                Reset(*run.Setup.Rule, run.Setup.Constants, v, u);
                piece = {QPointF(v, u), QPointF(s.V, s.U)};
            } else {
                piece = {QPointF(s.V, s.U)};
            }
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
// initial rate (first interval) and the steady-state rate (last interval;
// a burster's over its burst cycles), zero where the cell is silent; the
// currents that fire a single spike apart; the rheobase (the least step
// without end that fires), found by bisection.
TFiView FiView(const TPlotData &Data)
{
    TFiView view;
    for (const TPlotRun &run : Data.Runs) {
        if (run.FiSpikes == 1) {
            view.OneSpike.emplace_back(run.Current, 0); // no interval, so no rate to draw
            continue;
        }
        view.Initial.emplace_back(run.Current, run.RateInitialHz.value_or(0));
        // A burster's last interval is within a burst or between two by where
        // the sweep ends: its rate over whole burst cycles says more.
        view.Steady.emplace_back(run.Current, run.BurstCycleRateHz.value_or(run.RateSteadyHz.value_or(0)));
        view.SteadyOfBursts = view.SteadyOfBursts || run.BurstCycleRateHz;
    }
    view.Rheobase = Data.Rheobase;
    return view;
}

// A cell by its name, with what differs from that cell's constants (a
// sweep of another length is still the cell): "RS (a = 0.05 ms⁻¹, d =
// 50 pA)"; without a preset, "custom" and what differs from the window's
// constants, or "the window's cell" where nothing does.
QString CellName(const TRunRequest &o, const TCellSetup &Setup)
{
    const TRunRequest differs = RequestOf(Setup, o.Preset);
    auto said = [](const TParameter &p, double Value) {
        const QString unit = p.Unit == "1/ms" ? QStringLiteral("ms\u207b\u00b9")
                                              : QString::fromUtf8(p.Unit.data(), qsizetype(p.Unit.size()));
        return QString::fromUtf8(p.Name.data(), qsizetype(p.Name.size())) + QStringLiteral(" = ")
            + Quantity(Value, unit);
    };
    QStringList each;
    for (std::size_t i = 0; i < differs.Constants.size(); ++i)
        if (differs.Constants[i] && ConstantParameter(i).Name != "T")
            each << said(ConstantParameter(i), *differs.Constants[i]);
    if (differs.vpeak)
        each << said(ParameterOf(TParam::vpeak), *differs.vpeak);
    if (!o.Preset && each.isEmpty())
        return QStringLiteral("the window's cell"); // nothing about it is custom
    const QString name = o.Preset ? QLatin1String(o.Preset->Name) : QStringLiteral("custom");
    return each.isEmpty() ? name : name + QStringLiteral(" (") + each.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

TFigureTitle TitleFor(const TRunRequest &o, const TFigureRequest &Figure, const TPlotData &Data)
{
    TFigureTitle t;
    const TPlotRun &first = Data.Runs.front();
    t.Cell = CellName(o, first.Setup);
    const bool fi = Figure.View == TFigureKind::Fi && o.Fi;
    if (fi) {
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
    // The current outside the window, where the sweep has time outside it.
    if (!first.Burst && (first.Setup.WindowLo > 0 || first.Setup.WindowHi < first.Setup.T))
        t.Outside = first.Setup.Outside;
    t.Tagged = !o.Currents.empty();
    for (const TStimulus &s : first.Setup.Stimuli)
        t.Stimuli.push_back(
            QString::fromStdString(StimulusText(s)).replace(QLatin1Char('-'), QChar(0x2212))); // a true minus
    if (!t.Stimuli.empty())
        t.Outside = 1; // a stimulus has no window to be outside of
    t.Method = first.Setup.Method;
    // Which sweep is drawn, and where it began (each panel's own, of several).
    t.Sweeps = fi ? 1 : int(o.Sweeps.value_or(DefaultSweeps));
    if (t.Sweeps > 1 && Data.Runs.size() == 1 && !first.LastSweep.empty()) {
        // The accurate method's first row is the start; a step's, the state after it.
        const TCellStep &row = first.LastSweep.front();
        t.Start = t.Method == TMethod::Exact ? QPointF(row.V, row.U) : QPointF(row.LastV, row.LastU);
    }
    t.Step = 1.0 / first.Setup.StepsPerMs;
    return t;
}

TFigure FigureFor(const TRunRequest &o, const TFigureRequest &Figure, const TPlotData &Data)
{
    TFigure f;
    f.Provenance = TitleFor(o, Figure, Data).Phrases();
    if (!Figure.Title)
        f.Title = f.Provenance;
    else if (!Figure.Title->isEmpty())
        f.Title = {{*Figure.Title}};
    // The runs drawn against time or in the plane sampled finer, side by
    // side as they ran: the last alone, or with --currents each.
    TFine fine(Data.Runs.size());
    if (Figure.View != TFigureKind::Fi && !Data.Runs.empty()) {
        const std::size_t first = o.Currents.empty() ? Data.Runs.size() - 1 : 0;
        const double pixels = Figure.View == TFigureKind::Phase
            ? 25000
            : Figure.Size.value_or(DefaultFigureSize(TFigureFormat::Png)).width() * Figure.Scale;
        RunInOrder(Data.Runs.size() - first, o.JobsOrDefault(),
                   {[&](std::size_t I, const std::atomic<bool> &) {
                        fine[first + I] = FineSamples(Data.Runs[first + I], pixels);
                    },
                    [](std::size_t) { return true; },
                    {}});
    }
    if (Figure.View == TFigureKind::Fi)
        f.View = FiView(Data);
    else if (Figure.View == TFigureKind::Phase)
        f.View = PhaseView(Figure, Data, fine.back());
    else
        f.View = TimeView(o, Figure, Data, fine);
    return f;
}
