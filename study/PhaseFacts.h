#pragma once

#include "CellTypes.h"

#include <vector>

// The constants of the simple model that shape its phase plane, and the
// current the plane is drawn for:
//   C v' = k (v - vr)(v - vt) - u + I,   u' = a (U(v) - u),
// with U(v) the cell rule's u-nullcline (CellTypes.h): b (v - vr) in the
// plain model.
struct TPhaseModel
{
    TCellConstants K{.C = 100, .vr = -60, .vt = -40, .k = 0.7, .a = 0.03, .b = -2};
    TCellRule Rule = PlainRule;
    double I = 0;
};

// v' = 0 on u = k (v - vr)(v - vt) + I; u' = 0 on u = U(v).
double VNullcline(const TPhaseModel &m, double v);
double UNullcline(const TPhaseModel &m, double v);

// Where U(v) jumps (the thalamic cells' switch of b away from vr), if it
// does: the u-nullcline is drawn in two pieces there.
bool UNullclineBreaks(const TPhaseModel &m, double &At);
// The u-nullcline's limit just above v, where b has switched.
double UNullclineAbove(const TPhaseModel &m, double v);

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
// the nullclines touch) or more (two in the plain model; the cubic U(v) may
// cross the v-nullcline three times).
std::vector<TEquilibrium> Equilibria(const TPhaseModel &m);
