#include "Excitability.h"

#include "FiringStats.h"

#include <cmath>

namespace {

// The stable equilibrium at current I, if there is one.
std::optional<TEquilibrium> StableRest(const TCellConstants &K, const TCellRule &Rule, double I)
{
    const TPhaseModel m{K, Rule, I};
    for (const TEquilibrium &e : Equilibria(m))
        if (e.Stable)
            return e;
    return std::nullopt;
}

bool Fires(TCellSetup s, double I)
{
    s.Inside = I;
    TCellSweep run(s);
    if (run.FinishSweep())
        return true; // a runaway fires too: it leaves the rest at once
    return FiringStats(run.Spikes(), s, CurrentWindow(s)).Spikes > 0 || !run.Spikes().empty();
}

} // namespace

std::optional<TRestLoss> RestLoss(const TCellConstants &K, const TCellRule &Rule)
{
    if (!StableRest(K, Rule, 0))
        return std::nullopt;
    // Coarsely up to the first current without a stable rest, then bisect.
    double lo = 0, hi = 0;
    for (double I = 1; I <= 2000; I += 1)
        if (!StableRest(K, Rule, I)) {
            hi = I;
            break;
        }
    if (hi == 0)
        return std::nullopt;
    lo = hi - 1;
    for (int i = 0; i < 100 && hi - lo > 1e-10; ++i) {
        const double mid = (lo + hi) / 2;
        (StableRest(K, Rule, mid) ? lo : hi) = mid;
    }
    // Just before the loss: a complex pair whose real part nears 0 is a
    // Hopf bifurcation; a real eigenvalue nearing 0, a saddle-node.
    const TEquilibrium e = *StableRest(K, Rule, lo);
    TRestLoss r;
    r.Kind = e.Re1 == e.Re2 ? TRestLoss::Hopf : TRestLoss::SaddleNode;
    r.CurrentPA = (lo + hi) / 2;
    return r;
}

std::optional<double> Rheobase(TCellSetup s)
{
    s.Method = TMethod::Exact;
    long lo = 0, hi = 200000; // hundredths of a pA
    if (!Fires(s, 2000))
        return std::nullopt;
    if (Fires(s, 0))
        return 0.0;
    while (hi - lo > 1) {
        const long mid = (lo + hi) / 2;
        (Fires(s, mid / 100.0) ? hi : lo) = mid;
    }
    return hi / 100.0;
}
