#include "CellTypes.h"

#include <algorithm>

const TCellRule PlainRule{"plain", "the plain rules"};

const TCellRule LtsRule{"LTS", "cutoff vpeak - 0.1u; reset v <- c + 0.04u, u <- min(u + d, 670)",
                        -0.1, 0.04, true, 670};

const TCellRule FsRule{"FS",
                       "du/dt = a(U(v) - u), U(v) = 0 for v < -55, b(v + 55)^3 otherwise; reset v <- c only",
                       0, 0, false, std::numeric_limits<double>::infinity(), false, 0, 0, true, -55};

const TCellRule TcRule{"TC", "b = 0 while v > -65, else b; cutoff vpeak + 0.1u; reset v <- c - 0.1u, u <- u + d",
                       0.1, -0.1, true, std::numeric_limits<double>::infinity(), true, -65, 0};

const TCellRule RtnRule{"RTN", "b = 2 while v > -65, else b",
                        0, 0, true, std::numeric_limits<double>::infinity(), true, -65, 2};

namespace {

// The u-nullcline's value U(v), in the precision of T.
template <typename T> T Recovery(const TCellRule &r, T b, T vr, T v)
{
    if (r.Cubic) {
        if (v < T(r.Vb))
            return 0;
        const T x = v - T(r.Vb);
        return b * x * x * x;
    }
    if (r.SwitchB && v > T(r.BSwitchV))
        b = T(r.BAbove);
    return (v - vr) * b;
}

} // namespace

bool EulerStep(const TCellConstants &K, const TCellRule &r, double I, double Dt, double &v, double &u, double *PeakU)
{
    const double dv = (K.k * (v - K.vr) * (v - K.vt) - u + I) / K.C;
    const double du = K.a * (Recovery(r, K.b, K.vr, v) - u);
    v += Dt * dv;
    u += Dt * du;
    if (v < K.vpeak + r.CutoffSlope * u)
        return false;
    if (PeakU)
        *PeakU = u;
    v = K.c + r.ResetSlope * u;
    if (r.ResetUToo)
        u = std::min(u + K.d, r.UMax);
    return true;
}

bool WindowStep(TNeuronModel &m, const TCellRule &r, float v, float u, double *PeakU)
{
    if (r.Plain()) {
        const bool spiked = m.NeuronStep(v, u);
        if (spiked && PeakU)
            *PeakU = double(m.NextU) - double(m.d);
        return spiked;
    }
    using X = long double;

    // The same expressions as NeuronStep, with the rule's U(v) and cutoff.
    const X x = (((((X(v) - m.vr) * m.k) * (X(v) - m.vt)) - u + m._I) * m.tau) / m.C + v;
    m.NextV = float(x);
    const X y = (X(m.tau) * m.a) * (Recovery<X>(r, m.b, m.vr, m.NextV) - u) + u;
    m.NextU = float(y);

    if (X(m.NextV) < X(m.vpeak) + X(r.CutoffSlope) * m.NextU)
        return false;
    if (PeakU)
        *PeakU = m.NextU;
    m.NextV = float(X(m._c) + X(r.ResetSlope) * m.NextU);
    if (r.ResetUToo)
        m.NextU = float(std::min(X(m.NextU) + m.d, X(r.UMax)));
    return true;
}
