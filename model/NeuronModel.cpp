#include "NeuronModel.h"

#include "ConstantsTable.h"

void TNeuronModel::ResetConstants()
{
    // The Constants panel's defaults (C 100, vr -60, vt -40, k 0.7, a 0.03,
    // b -2, c -50, d 100, T 1000), each stored rounded to single.
    for (const TConstantRule &r : ConstantRules)
        this->*r.Field = float(r.Value(r.DefaultPos));
    vpeak = 35;
    tau = 1;
    v = vr;
    u = 0 * v; // a negative zero while v is negative; it acts as 0
}

bool TNeuronModel::NeuronStep(float v, float u)
{
    using X = long double;

    // The order of operations is part of the result: do not regroup.
    const X x = (((((X(v) - vr) * k) * (X(v) - vt)) - u + _I) * tau) / C + v;
    NextV = float(x);

    // The recovery update already sees the new, stored potential.
    const X y = (X(tau) * a) * (((X(NextV) - vr) * b) - u) + u;
    NextU = float(y);

    if (NextV >= vpeak) {
        NextV = _c;
        NextU = float(X(NextU) + d);
        return true;
    }
    return false;
}
