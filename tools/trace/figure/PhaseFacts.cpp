#include "PhaseFacts.h"

#include <algorithm>
#include <cmath>

double VNullcline(const TPhaseModel &m, double v)
{
    return m.k * (v - m.vr) * (v - m.vt) + m.I;
}

double UNullcline(const TPhaseModel &m, double v)
{
    return m.b * (v - m.vr);
}

namespace {

TEquilibrium At(const TPhaseModel &m, double v)
{
    // J = [ k (2v - vr - vt) / C   -1/C ]
    //     [ a b                    -a   ]
    const double j11 = m.k * (2 * v - m.vr - m.vt) / m.C, j12 = -1 / m.C, j21 = m.a * m.b, j22 = -m.a;
    const double trace = j11 + j22, det = j11 * j22 - j12 * j21;
    const double disc = trace * trace / 4 - det;
    TEquilibrium e{v, UNullcline(m, v)};
    if (disc >= 0) {
        e.Re1 = trace / 2 + std::sqrt(disc);
        e.Re2 = trace / 2 - std::sqrt(disc);
    } else {
        e.Re1 = e.Re2 = trace / 2; // a complex pair: a focus
    }
    e.Stable = e.Re1 < 0 && e.Re2 < 0;
    return e;
}

} // namespace

std::vector<TEquilibrium> Equilibria(const TPhaseModel &m)
{
    // With w = v - vr the crossing is k w^2 - (k (vt - vr) + b) w + I = 0.
    const double p = m.k, q = -(m.k * (m.vt - m.vr) + m.b), r = m.I;
    std::vector<double> w;
    if (p == 0) {
        if (q != 0)
            w.push_back(-r / q);
    } else {
        const double disc = q * q - 4 * p * r;
        if (disc == 0) {
            w.push_back(-q / (2 * p));
        } else if (disc > 0) {
            // The root without cancellation first, the other from the product.
            const double big = (-q - std::copysign(std::sqrt(disc), q)) / 2;
            w.push_back(big / p);
            if (big != 0)
                w.push_back(r / big);
            else
                w.push_back(0);
        }
    }
    std::sort(w.begin(), w.end());
    std::vector<TEquilibrium> result;
    for (double x : w)
        result.push_back(At(m, x + m.vr));
    return result;
}
