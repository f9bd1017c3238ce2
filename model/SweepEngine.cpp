#include "SweepEngine.h"

#include <cmath>

void TSweepEngine::StartUp(float SliderValue)
{
    Model.ResetConstants();
    Model.LastV = Model.v;
    Model.LastU = Model.u;
    Model._I = SliderValue;
    DataCnt = 0;
    FDiverged = false;
}

void TSweepEngine::Start()
{
    if (FDiverged) {
        // The last finite state of a runaway is no state to go on from: the
        // new sweep begins at rest, as at start-up, with the constants now set.
        Model.LastV = Model.vr;
        Model.LastU = 0;
    }
    DataCnt = 0;
    FDiverged = false; // a fresh attempt: a divergence is reported again
}

TStepResult TSweepEngine::Step(int MinPosition, int MaxPosition, float SliderValue)
{
    using X = long double;
    TNeuronModel &m = Model;
    TStepResult r;
    r.DataCnt = DataCnt;
    r.LastV = m.LastV;
    r.LastU = m.LastU;

    // The current flows strictly inside the window; the off level is 1 pA.
    if (MinPosition >= DataCnt || MaxPosition <= DataCnt)
        m._I = 1.0f;
    else
        m._I = SliderValue;
    r.I = m._I;

    r.Spiked = m.NeuronStep(m.LastV, m.LastU);
    r.SweepEnd = X(DataCnt) > X(m.T);

    // A step past the sweep end is thrown away anyway; any other step must
    // stay finite to be drawn and taken over.
    const bool vBad = !std::isfinite(m.NextV);
    const bool uBad = !std::isfinite(m.NextU);
    if (!r.SweepEnd && (vBad || uBad)) {
        r.Diverged = true;
        r.Spiked = false;
        if (!FDiverged)
            r.Divergence = TDivergence{DataCnt, vBad, uBad};
        FDiverged = true;
        return r;
    }
    FDiverged = false;

    if (r.SweepEnd) {
        DataCnt = 0;
        m.LastV = 0; // a new sweep starts from zero, not from rest
        m.LastU = m.u;
    } else {
        DataCnt = double(X(DataCnt) + m.tau);
        m.LastU = m.NextU;
        m.LastV = m.NextV;
        r.Taken = true;
    }
    return r;
}

TTickResult TSweepEngine::Tick(int MinPosition, int MaxPosition, float SliderValue)
{
    using X = long double;
    const TNeuronModel &m = Model;
    TTickResult r;
    static_cast<TStepResult &>(r) = Step(MinPosition, MaxPosition, SliderValue);
    if (r.Diverged)
        return r;

    // One segment per layer, from the state before the step to its result.
    const double xPrev = double(X(r.DataCnt) - m.tau);
    r.Drawn = true;
    r.Phase = {r.LastV, r.LastU, m.NextV, m.NextU};
    r.Recovery = {xPrev, r.LastU, r.DataCnt, m.NextU};
    r.Current = {xPrev, m._I, r.DataCnt, m._I};
    r.Membrane = {xPrev, r.LastV, r.DataCnt, m.NextV};

    r.ReadOuts = TReadOuts{m.LastV, m._I, m.NextU};
    return r;
}
