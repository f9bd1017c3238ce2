#pragma once

#include "CellTypes.h"
#include "Stimulus.h"

#include <array>
#include <memory>
#include <vector>

// A spike of an accurate run: the instant v reached the cutoff, located on
// the integrator's dense output, and u there (before the reset).
struct TExactSpike
{
    double T = 0;
    double PeakU = 0;
};

// The cell integrated accurately: an adaptive Dormand-Prince 5(4) method
// with error control and dense output (Boost.Odeint). Between two events the
// right-hand side is smooth (one current, one side of the rule's kink); an
// event is found on the dense output by a bracketing root finder (TOMS 748)
// and the integration restarts from its instant:
//   - v reaching the cutoff: the spike, the reset applied at that instant;
//   - v crossing the rule's kink (the switch of b, the cubic's foot);
//   - the current's breaks (its edges and bends), where the caller sets the
//     next smooth piece of it.
// A noise current's holds are no breaks: each step integrates the state
// less the noise's integral from the step's start, J(t) / C on v (exact,
// continuous, a line on each hold), and less two terms that cancel most of
// the kinks J leaves in the rates; that right-hand side has no jump, so a
// step spans many holds, its error control as before. The state, the
// cutoff's and the kink's v are the integrated ones plus those terms.
class TExactCell
{
public:
    // Tol is the relative and absolute tolerance of each step.
    TExactCell(const TCellConstants &Constants, const TCellRule &Rule, double Tol);
    ~TExactCell();

    // Starts at time T0 from (v, u) with current I; a start at or above the
    // cutoff spikes there.
    void Start(double T0, double v, double u, const TCurrentPiece &I, std::vector<TExactSpike> &Spikes);

    // Integrates so that time T is reached, with the current held until
    // then: every spike up to and including T is appended to Spikes, and
    // the state at T is returned by State(T). False when the state left the
    // range of double precision; Failed() then tells where.
    bool AdvanceTo(double T, std::vector<TExactSpike> &Spikes);

    // From the present time on, the current is I (the present time must be
    // the end of the last AdvanceTo, a break of the current).
    void SetCurrent(const TCurrentPiece &I);

    // The current's noise, added to the pieces: Noise's held values up to
    // hold Last (the sweep's end), the last one held beyond it. Noise must
    // outlive the cell's use of it; null: none.
    void SetNoise(TCurrent *Noise, long Last);

    // The state at T, which lies in the interval the last AdvanceTo covered.
    std::array<double, 2> State(double T) const;
    double Time() const { return FTime; }
    double FailedAt() const { return FFailedAt; }
    // The failure was a reset on or above the cutoff, not a state out of range.
    bool FailedEndless() const { return FEndless; }

private:
    struct TStepper;
    enum class TEvent { None, Cutoff, Kink };

    void Restart(double T, std::array<double, 2> x);
    bool Below(double v) const { return BelowKink(FRule, v); }

    TCellConstants FK;
    TCellRule FRule;
    TCurrentPiece FI;
    bool FBelowKink = false; // which side of the rule's kink the smooth right-hand side is
    std::unique_ptr<TStepper> FStepper;
    double FFrom = 0, FTo = 0;      // the dense output covers [FFrom, FTo]
    double FTime = 0;               // integrated up to here
    TEvent FPending = TEvent::None; // an event at FTo, not yet applied
    double FKinkAt = -1;            // the last kink's instant, and how many in a row there
    int FKinksHere = 0;
    std::array<double, 2> FAt{}; // the state when FFrom == FTo (just restarted)
    double FFailedAt = 0;
    bool FEndless = false;
};
