#include "CellSweep.h"

#include "ExactCell.h"
#include "StopCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>

TCellSweep::TCellSweep(const TCellSetup &s) : FSetup(s), FV(s.V0), FU(s.U0)
{
    TNeuronModel &m = FModel;
    m.ResetConstants();
    StoreConstants();
    m.v = float(s.V0);
    m.u = float(s.U0);
    if (s.Method == TMethod::Window) {
        FV = m.v;
        FU = m.u;
    }
    if (s.Method == TMethod::Exact)
        FExact = std::make_unique<TExactCell>(s.Constants, *s.Rule, s.Tolerance);
    if (!s.Stimuli.empty())
        FCurrent.emplace(s.Stimuli, s.Seed);
}

// The setup's constants, sweep length and step in the model's singles.
void TCellSweep::StoreConstants()
{
    TNeuronModel &m = FModel;
    const TCellSetup &s = FSetup;
    const TCellConstants &k = s.Constants;
    m.C = float(k.C);
    m.vr = float(k.vr);
    m.vt = float(k.vt);
    m.k = float(k.k);
    m.a = float(k.a);
    m.b = float(k.b);
    m._c = float(k.c);
    m.d = float(k.d);
    m.vpeak = float(k.vpeak);
    m.T = float(s.T);
    m.tau = float(1.0 / s.StepsPerMs);
}

void TCellSweep::Retune(const TCellSetup &s)
{
    const bool cell = FSetup.Constants != s.Constants || FSetup.Rule != s.Rule;
    const bool current = FSetup.WindowLo != s.WindowLo || FSetup.WindowHi != s.WindowHi || FSetup.Inside != s.Inside
        || FSetup.Outside != s.Outside;
    if (!cell && !current && FSetup.T == s.T)
        return;
    FSetup.Constants = s.Constants;
    FSetup.Rule = s.Rule;
    FSetup.T = s.T;
    FSetup.WindowLo = s.WindowLo;
    FSetup.WindowHi = s.WindowHi;
    FSetup.Inside = s.Inside;
    FSetup.Outside = s.Outside;
    StoreConstants();
    if (FSetup.Method != TMethod::Exact || !(cell || current))
        return;
    if (cell)
        FExact = std::make_unique<TExactCell>(FSetup.Constants, *FSetup.Rule, FSetup.Tolerance);
    if (FStarted || cell) {
        // Again from the last row: its state is (FV, FU).
        FStarted = false;
        FStartAt = FN == 0 ? 0 : Time(FN - 1);
    }
}

// Defined here, where TExactCell is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
TCellSweep::~TCellSweep() = default;
TCellSweep::TCellSweep(TCellSweep &&) noexcept = default;

double TCellSweep::CurrentAt(double t)
{
    if (FCurrent)
        return FCurrent->At(t);
    return WindowCurrent(t, TEdgeSide::Strict);
}

double TCellSweep::WindowCurrent(double t, TEdgeSide Side) const
{
    return Inside(FSetup.WindowLo, FSetup.WindowHi, t, Side) ? FSetup.Inside : FSetup.Outside;
}

TCurrentPiece TCellSweep::PieceAfter(double t)
{
    if (FCurrent)
        return FCurrent->SmoothPieceAfter(t);
    return {.C0 = WindowCurrent(t, TEdgeSide::After), .T0 = t};
}

double TCellSweep::NextBreak(double t) const
{
    if (FCurrent)
        return FCurrent->NextSmoothBreak(t);
    for (double edge : {double(FSetup.WindowLo), double(FSetup.WindowHi)})
        if (edge > t)
            return edge;
    return std::numeric_limits<double>::infinity();
}

void TCellSweep::EndSweep()
{
    FN = 0;
    FStarted = false;
    FStartAt = 0;
    if (FCurrent) {
        // The accurate method has drawn the sweep's holds as far as it
        // reached; the next sweep's noise follows all of them.
        if (FExact && FCurrent->HasNoise())
            FCurrent->HeldNoise(NoiseHold(FSetup.T));
        FCurrent->NewSweep();
    }
    FV = 0;
    FU = FSetup.Method == TMethod::Window ? double(FModel.u) : FSetup.U0;
}

TCellStep TCellSweep::Step()
{
    PollStop();
    if (FN == 0)
        FSpikes.clear();
    if (FSetup.Method == TMethod::Exact)
        return ExactStep();
    TCellStep r;
    r.N = FN;
    r.LastV = FV;
    r.LastU = FU;
    const long m = FSetup.StepsPerMs;
    if (FN > long(FSetup.T) * m) {
        // The sweep's end: the window throws this step away and hands over.
        r.SweepEnd = true;
        EndSweep();
        return r;
    }
    // The window's step compares whole step counts, as the window does.
    const bool inside = FN > long(FSetup.WindowLo) * m && FN < long(FSetup.WindowHi) * m;
    const double I = FCurrent ? FCurrent->At(Time(FN)) : inside ? FSetup.Inside : FSetup.Outside;

    if (FSetup.Method == TMethod::Window) {
        FModel._I = float(I);
        r.I = FModel._I;
        r.Spiked = WindowStep(FModel, *FSetup.Rule, float(FV), float(FU), &r.PeakU);
        r.V = FModel.NextV;
        r.U = FModel.NextU;
    } else {
        r.I = I;
        r.V = FV;
        r.U = FU;
        r.Spiked = EulerStep(FSetup.Constants, *FSetup.Rule, I, 1.0 / m, r.V, r.U, &r.PeakU);
    }
    const bool vBad = !std::isfinite(r.V), uBad = !std::isfinite(r.U);
    if (vBad || uBad) {
        r.Spiked = false;
        r.Divergence = TDivergence{Time(FN), vBad, uBad};
        return r; // the state stays: the run stops here
    }
    if (r.Spiked) {
        r.SpikeT = Time(FN);
        FSpikes.push_back({FN, r.SpikeT, r.PeakU});
    }
    FV = r.V;
    FU = r.U;
    ++FN;
    return r;
}

std::optional<TDivergence> TCellSweep::ExactAdvance(double To)
{
    std::vector<TExactSpike> spikes;
    bool ok = true;
    // The noise (held past the sweep's end as at its last hold); the sweep
    // may have moved since the last call.
    if (FCurrent && FCurrent->HasNoise())
        FExact->SetNoise(&*FCurrent, NoiseHold(FSetup.T));
    if (!FStarted) {
        FExact->Start(FStartAt, FV, FU, PieceAfter(FStartAt), spikes);
        FStarted = true;
    }
    // Across the current's breaks (not the noise's holds), each an event of its own.
    for (double edge = NextBreak(FExact->Time()); ok && edge <= To; edge = NextBreak(edge)) {
        ok = FExact->AdvanceTo(edge, spikes);
        if (ok)
            FExact->SetCurrent(PieceAfter(edge));
    }
    ok = ok && FExact->AdvanceTo(To, spikes);
    for (const TExactSpike &s : spikes)
        FSpikes.push_back({long(std::ceil(s.T * FSetup.StepsPerMs - 1e-9)), s.T, s.PeakU});
    if (ok)
        return std::nullopt;
    if (FExact->FailedEndless())
        return TDivergence{.DataCnt = FExact->FailedAt(), .Endless = true};
    const auto x = FExact->State(FExact->FailedAt());
    const bool vBad = !std::isfinite(x[0]), uBad = !std::isfinite(x[1]);
    return TDivergence{.DataCnt = FExact->FailedAt(), .V = vBad || !uBad, .U = uBad};
}

TCellStep TCellSweep::ExactStep()
{
    TCellStep r;
    r.N = FN;
    r.LastV = FV;
    r.LastU = FU;
    if (FN > long(FSetup.T) * FSetup.StepsPerMs) {
        r.SweepEnd = true;
        EndSweep();
        return r;
    }
    const double t = Time(FN);
    const std::size_t before = FSpikes.size();
    if (FFine && FN > 0) {
        // The instants before the row's, on the same dense output: the
        // integration's steps are its own, not the rows'.
        const double from = Time(FN - 1);
        for (int j = 1; j < FFinePerRow; ++j) {
            const double at = from + (t - from) * j / FFinePerRow;
            if (const std::optional<TDivergence> d = ExactAdvance(at)) {
                r.Divergence = d;
                return r;
            }
            const auto x = FExact->State(at);
            FFine->push_back({at, x[0], x[1]});
        }
    }
    if (const std::optional<TDivergence> d = ExactAdvance(t)) {
        r.Divergence = d;
        return r;
    }
    // After the advance: noise is drawn forward in time, and the pieces up
    // to t must have taken their values first.
    r.I = CurrentAt(t);
    const auto x = FExact->State(t);
    r.V = x[0];
    r.U = x[1];
    if (FFine)
        FFine->push_back({t, r.V, r.U});
    if (FSpikes.size() > before) {
        r.Spiked = true;
        r.PeakU = FSpikes.back().PeakU;
        r.SpikeT = FSpikes.back().T;
        for (std::size_t i = before; i < FSpikes.size(); ++i)
            FSpikes[i].N = FN; // the row that reports it
    }
    FV = r.V;
    FU = r.U;
    ++FN;
    return r;
}

std::optional<TDivergence> TCellSweep::FinishSweep()
{
    if (FSetup.Method != TMethod::Exact) {
        for (;;) {
            const TCellStep r = Step();
            if (r.Divergence)
                return r.Divergence;
            if (r.SweepEnd)
                return std::nullopt;
        }
    }
    if (FN == 0)
        FSpikes.clear();
    const long last = long(FSetup.T) * FSetup.StepsPerMs;
    // If the last row was already stepped, the integrator has reached T and only the closing work
    // remains.
    if (FN <= last) {
        if (const std::optional<TDivergence> d = ExactAdvance(FSetup.T))
            return d;
        FN = last + 1; // rows are not wanted: only their spikes
    }
    // Row numbers come from the spike times here, because a single advance to T passes over the
    // rows.
    for (TSpike &s : FSpikes)
        s.N = long(std::ceil(s.T * FSetup.StepsPerMs - 1e-9));
    EndSweep();
    return std::nullopt;
}
