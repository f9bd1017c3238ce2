#pragma once

#include "CellTypes.h"
#include "SweepEngine.h"

#include <optional>

// The two ways of integrating: the window's step, scaled by the step size,
// and forward Euler as the book's listings.
enum class TMethod { Window, Euler };

// Everything a study run fixes before its first step.
struct TCellSetup
{
    TCellConstants Constants;      // in double precision (the window's step stores them as singles)
    const TCellRule *Rule = &PlainRule;
    TMethod Method = TMethod::Window;
    int StepsPerMs = 1;            // the step is 1 / StepsPerMs ms
    int T = 1000;                  // sweep length, whole ms
    int WindowLo = 1, WindowHi = 1000; // the current flows strictly between them (ms)
    double Inside = 90;            // the current inside the window, pA
    double Outside = 1;            // elsewhere
    double V0 = -60, U0 = 0;       // the first sweep's start; later sweeps start at v = 0, u = U0
};

// What one step of a study sweep did.
struct TCellStep
{
    long N = 0;              // the step's index in the sweep; its time is N / StepsPerMs ms
    double I = 0;            // the current the step used
    double LastV = 0, LastU = 0; // the state it started from
    double V = 0, U = 0;     // its result (singles, in the window's method)
    bool Spiked = false;
    double PeakU = 0;        // a spike's u at the cutoff, before the reset
    bool SweepEnd = false;   // the sweep had ended: nothing was stepped, the next sweep begins
    std::optional<TDivergence> Divergence; // the step left the range of its precision
};

// The sweeps of a study run, step by step: the sweep driver of the window
// (the current strictly inside the window, a new sweep from v = 0 and u's
// start value) with a choice of method, step size and cell type. With the
// window's method, a step of 1 ms and the plain rule it is the window's
// engine to the bit.
class TCellSweep
{
public:
    explicit TCellSweep(const TCellSetup &Setup);

    TCellStep Step();
    double Time(long N) const { return double(N) / FSetup.StepsPerMs; }
    const TCellSetup &Setup() const { return FSetup; }
    // The steps of a sweep in which the current flows, and the first of them.
    long CurrentSteps() const;
    long FirstCurrentStep() const { return long(FSetup.WindowLo) * FSetup.StepsPerMs + 1; }
    // The model in single precision, as the window's method runs it.
    const TNeuronModel &Model() const { return FModel; }

private:
    TCellSetup FSetup;
    TNeuronModel FModel;
    long FN = 0;
    double FV, FU;
};
