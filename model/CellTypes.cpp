#include "CellTypes.h"

bool EulerStep(const TCellConstants &K, const TCellRule &r, double I, double Dt, double &v, double &u, double *PeakU)
{
    const double dv = (K.k * (v - K.vr) * (v - K.vt) - u + I) / K.C;
    const double du = K.a * (Recovery(r, K.b, K.vr, v) - u);
    v += Dt * dv;
    u += Dt * du;
    if (v < Cutoff(r, K.vpeak, u))
        return false;
    if (PeakU)
        *PeakU = u;
    Reset(r, K, v, u);
    return true;
}
