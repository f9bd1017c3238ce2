#pragma once

#include "CellSweep.h"
#include "PhaseFacts.h"

#include <optional>

// How the rest state of a cell is lost as the current rises from 0 pA: the
// bifurcation it meets, at which current, and the class of excitability
// that follows (Hodgkin's class 1: the f-I curve starts from 0 Hz, the
// saddle-node on the invariant circle; class 2: it starts at a rate bounded
// away from 0, the Andronov-Hopf bifurcation). From the equilibria and the
// Jacobian of the phase plane (PhaseFacts.h).
struct TRestLoss
{
    enum TKind { SaddleNode, Hopf } Kind = SaddleNode;
    double CurrentPA = 0;
    int Class() const { return Kind == SaddleNode ? 1 : 2; }
    const char *Name() const { return Kind == SaddleNode ? "saddle-node on invariant circle" : "Andronov-Hopf"; }
};

// None when the cell has no stable rest at 0 pA, or keeps one up to 2000 pA.
std::optional<TRestLoss> RestLoss(const TCellConstants &Constants, const TCellRule &Rule);

// The least current, in whole hundredths of a pA from 0 to 2000, at which
// the cell of Setup (its inside current replaced), started as Setup says,
// fires within its sweep; found by bisection, each try an accurate run of
// one sweep. None when it does not fire at 2000 pA.
std::optional<double> Rheobase(TCellSetup Setup);
