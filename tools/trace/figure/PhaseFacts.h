#pragma once

#include <vector>

// The constants of the simple model that shape its phase plane, and the
// current the plane is drawn for:
//   C v' = k (v - vr)(v - vt) - u + I,   u' = a (b (v - vr) - u).
struct TPhaseModel
{
    double C = 100, vr = -60, vt = -40, k = 0.7, a = 0.03, b = -2, I = 0;
};

// v' = 0 on u = k (v - vr)(v - vt) + I; u' = 0 on u = b (v - vr).
double VNullcline(const TPhaseModel &m, double v);
double UNullcline(const TPhaseModel &m, double v);

// A point where the nullclines cross, and its stability from the
// eigenvalues of the Jacobian there: stable when both real parts are
// negative.
struct TEquilibrium
{
    double v = 0, u = 0;
    double Re1 = 0, Re2 = 0; // the eigenvalues' real parts, largest first
    bool Stable = false;
};

// The equilibria at the model's current, by increasing v: none, one (where
// the nullclines touch) or two.
std::vector<TEquilibrium> Equilibria(const TPhaseModel &m);
