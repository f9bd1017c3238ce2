#include "CellSweep.h"

#include <algorithm>
#include <cmath>

TCellSweep::TCellSweep(const TCellSetup &s)
    : FSetup(s), FV(s.V0), FU(s.U0)
{
    TNeuronModel &m = FModel;
    m.ResetConstants();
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
    m.v = float(s.V0);
    m.u = float(s.U0);
    if (s.Method == TMethod::Window) {
        FV = m.v;
        FU = m.u;
    }
}

long TCellSweep::CurrentSteps() const
{
    const long m = FSetup.StepsPerMs;
    const long last = std::min(long(FSetup.WindowHi) * m - 1, long(FSetup.T) * m);
    return std::max(0L, last - FirstCurrentStep() + 1);
}

TCellStep TCellSweep::Step()
{
    TCellStep r;
    r.N = FN;
    r.LastV = FV;
    r.LastU = FU;
    const long m = FSetup.StepsPerMs;
    if (FN > long(FSetup.T) * m) {
        // The sweep's end: the window throws this step away and hands over.
        r.SweepEnd = true;
        FN = 0;
        FV = 0;
        FU = FSetup.Method == TMethod::Window ? double(FModel.u) : FSetup.U0;
        return r;
    }
    const bool inside = FN > long(FSetup.WindowLo) * m && FN < long(FSetup.WindowHi) * m;
    const double I = inside ? FSetup.Inside : FSetup.Outside;

    bool vBad, uBad;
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
    vBad = !std::isfinite(r.V);
    uBad = !std::isfinite(r.U);
    if (vBad || uBad) {
        r.Spiked = false;
        r.Divergence = TDivergence{Time(FN), vBad, uBad};
        return r; // the state stays: the run stops here
    }
    FV = r.V;
    FU = r.U;
    ++FN;
    return r;
}
