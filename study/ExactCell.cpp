#include "ExactCell.h"

#include "StopCheck.h"

#include <boost/math/tools/toms748_solve.hpp>
#include <boost/numeric/odeint.hpp>

#include <cmath>
#include <limits>

namespace odeint = boost::numeric::odeint;

using TState = std::array<double, 2>;
using TControlled = odeint::controlled_runge_kutta<odeint::runge_kutta_dopri5<TState>>;
using TDense = odeint::dense_output_runge_kutta<TControlled>;

namespace {

// The longest step, ms: a step no longer than this never carries v far past
// the cutoff, where the quadratic term would leave every range.
constexpr double MaxStep = 1;

// The right-hand side on one side of the rule's kink, with one current.
// Inlined into the method's stages: a call per evaluation cost 14 % of an
// f-I curve.
struct TField
{
    const TCellConstants &K;
    const TCellRule &R;
    const TCurrentPiece &I;
    bool Below; // the side of the rule's kink

    [[gnu::always_inline]] void operator()(const TState &x, TState &dx, double t) const
    {
        dx[0] = VRate(K, x[0], x[1], I.At(t));
        dx[1] = URate(K, R, x[0], x[1], Below);
        // A trial step far out of range must fail the error test and shrink,
        // which a NaN would not do.
        for (double &d : dx)
            if (!std::isfinite(d))
                d = std::isnan(d) ? Huge : std::copysign(Huge, d);
    }
    static constexpr double Huge = 1e300;
};

bool Finite(const TState &x)
{
    return std::isfinite(x[0]) && std::isfinite(x[1]);
}

// The noise's integrals from an anchor T0, over C (J in mV, L and R in
// mV ms, Q in mV ms^2):
//   J(t) = the held values' integral from T0 to t, L(t) = J's integral,
//   R(t) = the integral of (t - T0) times the values, Q(t) = R's integral;
// on each hold [k h, (k + 1) h) polynomials of its value, the holds' edges
// the grid's instants k h, where a run that stopped at every hold stopped.
struct TNoiseIntegrals
{
    double J = 0, L = 0, R = 0, Q = 0;
};

class THeldIntegral
{
public:
    TCurrent *Noise = nullptr;
    long Last = 0;   // the last hold drawn; later ones hold its value
    double PerC = 1; // 1 / C

    void Anchor(double T0)
    {
        FT0 = T0;
        FK0 = HoldAt(T0);
        FHolds.assign(1, {TNoiseIntegrals{}, T0, 0, Value(FK0)});
    }
    // Reads the holds up to the one that holds T (a trial step's end).
    void Reach(double T)
    {
        const std::size_t j = std::size_t(std::max(0L, HoldAt(T) - FK0));
        while (FHolds.size() <= j) {
            const std::size_t n = FHolds.size();
            const double edge = double(FK0 + long(n)) * NoiseStep;
            FHolds.push_back({Within(n - 1, edge), edge, edge - FT0, Value(FK0 + long(n))});
        }
    }
    // The value over C of the hold that holds T0.
    double First() const { return FHolds[0].Value; }
    // The integrals at t, within the holds reached.
    [[gnu::always_inline]] TNoiseIntegrals operator()(double t) const
    {
        return Within(std::min(std::size_t(std::max(0L, HoldAt(t) - FK0)), FHolds.size() - 1), t);
    }

private:
    // The hold that holds t >= 0, its edges k h exactly.
    [[gnu::always_inline]] static long HoldAt(double t)
    {
        long k = long(t * (1 / NoiseStep)); // to within one: settled on the edges below
        if (double(k + 1) * NoiseStep <= t)
            ++k;
        else if (double(k) * NoiseStep > t)
            --k;
        return k;
    }
    // From the start of hold j to t within it: with p its start's time from
    // T0 and d = t - its start, (q^2 - p^2) / 2 = d (2p + d) / 2 and the
    // cubic's (q^3 - p^3) / 6 - p^2 d / 2 = d^2 (3p + d) / 6, q = p + d.
    [[gnu::always_inline]] TNoiseIntegrals Within(std::size_t j, double t) const
    {
        const THold &h = FHolds[j];
        const TNoiseIntegrals &a = h.At;
        const double d = t - h.From, i = h.Value * d;
        return {a.J + i, a.L + (a.J + i / 2) * d, a.R + i * (2 * h.Since + d) / 2,
                a.Q + (a.R + i * (3 * h.Since + d) * (1.0 / 6)) * d};
    }
    double Value(long K) const { return Noise->HeldNoise(std::min(K, Last)) * PerC; }

    // A hold from T0's on: the integrals at its start, the start, its time
    // from T0 and the value over C.
    struct THold
    {
        TNoiseIntegrals At;
        double From = 0, Since = 0, Value = 0;
    };
    double FT0 = 0;
    long FK0 = 0;
    std::vector<THold> FHolds;
};

// How the rates move with v at the step's start (A) and how that moves in
// time (B): each hold's jump of the current moves v' alone, by dI / C.
struct TNoiseSlopes
{
    TState A{}, B{};
};

// (v, u) of the integrated z at an instant whose integrals are N.
[[gnu::always_inline]] inline TState Shifted(const TState &z, const TNoiseIntegrals &N, const TNoiseSlopes &S)
{
    return {z[0] + N.J + S.A[0] * N.L + S.B[0] * N.Q, z[1] + S.A[1] * N.L + S.B[1] * N.Q};
}

// The right-hand side in z = (v, u) - J e_v - A L - B Q, all anchored at the
// step's start. Subtracting J leaves the rates continuous across the holds,
// their slopes in time jumping by A dI / C at each; subtracting A L cancels
// that but for the slopes' change within the step, and B Q the first term
// of that change, so the kinks the error control meets are small.
struct TNoisyField
{
    const TField &Plain;
    const THeldIntegral &J;
    const TNoiseSlopes &S;

    [[gnu::always_inline]] void operator()(const TState &z, TState &dz, double t) const
    {
        const TNoiseIntegrals n = J(t);
        Plain(Shifted(z, n, S), dz, t);
        dz[0] -= S.A[0] * n.J + S.B[0] * n.R;
        dz[1] -= S.A[1] * n.J + S.B[1] * n.R;
    }
};

} // namespace

// The plain current's dense output (Boost.Odeint's), or with noise the same
// controlled steps driven here: each step anchors the integrals at its
// start, where z is (v, u), and the rates there (first same as last) only
// shift with the anchor, so no step costs more evaluations than without
// noise.
struct TExactCell::TStepper
{
    explicit TStepper(double Tol)
            : Dense(odeint::make_dense_output(Tol, Tol, MaxStep, odeint::runge_kutta_dopri5<TState>())),
              Controlled(odeint::make_controlled(Tol, Tol, MaxStep, odeint::runge_kutta_dopri5<TState>()))
    {}

    TDense Dense;
    TControlled Controlled;
    THeldIntegral J;
    bool Noisy = false;
    TState X{}, D{};                     // (v, u) at T, and the rates of z
    TState From{}, FromD{}, To{}, ToD{}; // the last step's z and rates from TFrom to T
    double T = 0, TFrom = 0, Dt = 0;
    TNoiseSlopes S; // the last step's
    bool HasD = false;

    void Initialize(const TState &x, double t, double dt)
    {
        if (!Noisy)
            return Dense.initialize(x, t, dt);
        X = x;
        T = t;
        Dt = dt;
        HasD = false;
    }
    double CurrentTimeStep() const { return Noisy ? Dt : Dense.current_time_step(); }
    const TState &CurrentState() const { return Noisy ? X : Dense.current_state(); }
    TState CalcState(double t)
    {
        TState x;
        if (!Noisy) {
            Dense.calc_state(t, x);
            return x;
        }
        Controlled.stepper().calc_state(t, x, From, FromD, TFrom, To, ToD, T);
        // The shift added as one sum, not term by term as Shifted adds it:
        // the rows' last bits are this sum's.
        const TNoiseIntegrals n = J(t);
        x[0] += n.J + S.A[0] * n.L + S.B[0] * n.Q;
        x[1] += S.A[1] * n.L + S.B[1] * n.Q;
        return x;
    }
    std::pair<double, double> DoStep(const TField &Plain)
    {
        if (!Noisy)
            return Dense.do_step(Plain);
        const TCellConstants &k = Plain.K;
        J.PerC = 1 / k.C;
        if (HasD) {
            // To this anchor: z is (v, u) here, its rates the plain ones.
            const TNoiseIntegrals n = J(T);
            for (int i = 0; i < 2; ++i)
                D[i] += S.A[i] * n.J + S.B[i] * n.R;
        }
        J.Anchor(T);
        J.Noise->ForgetNoiseBefore(NoiseHold(T) - 1);
        const TNoisyField field{Plain, J, S};
        if (!HasD) {
            field(X, D, T);
            HasD = true;
        }
        // The slopes at v, and their change at v' (with the noise held here).
        auto slopes = [&](double v) -> TState {
            return {VDriveSlope(k, v) / k.C, k.a * RecoverySlope(Plain.R, k.b, v)};
        };
        constexpr double e = 1e-3; // mV: the slopes are polynomials of low degree
        const TState lo = slopes(X[0] - e), hi = slopes(X[0] + e);
        const double dv = D[0] + J.First();
        S.A = slopes(X[0]);
        for (int i = 0; i < 2; ++i)
            S.B[i] = (hi[i] - lo[i]) / (2 * e) * dv;
        From = X;
        FromD = D;
        TFrom = T;
        odeint::failed_step_checker fail;
        odeint::controlled_step_result r;
        do {
            J.Reach(T + std::min(Dt, MaxStep));
            r = Controlled.try_step(field, From, FromD, T, To, ToD, Dt);
            fail();
        } while (r == odeint::fail);
        X = Shifted(To, J(T), S);
        D = ToD;
        return {TFrom, T};
    }
};

TExactCell::TExactCell(const TCellConstants &K, const TCellRule &Rule, double Tol)
        : FK(K), FRule(Rule), FStepper(std::make_unique<TStepper>(Tol))
{}

TExactCell::~TExactCell() = default;

void TExactCell::Restart(double T, TState x)
{
    FFrom = FTo = FTime = T;
    FAt = x;
    FPending = TEvent::None;
    if (FRule.Kinked())
        FBelowKink = Below(x[0]);
    // The first step's size is the last one's (or a small one): odeint adapts it.
    const double dt = FStepper->CurrentTimeStep();
    FStepper->Initialize(x, T, dt > 0 && dt <= MaxStep ? dt : 0.01);
}

void TExactCell::SetNoise(TCurrent *Noise, long Last)
{
    TStepper &s = *FStepper;
    s.J.Noise = Noise;
    s.J.Last = Last;
    s.Noisy = Noise != nullptr;
}

void TExactCell::Start(double T0, double v, double u, const TCurrentPiece &I, std::vector<TExactSpike> &Spikes)
{
    FI = I;
    if (v >= Cutoff(FRule, FK.vpeak, u)) {
        Spikes.push_back({T0, u});
        Reset(FRule, FK, v, u);
    }
    Restart(T0, {v, u});
}

void TExactCell::SetCurrent(const TCurrentPiece &I)
{
    if (I == FI)
        return;
    const TState x = State(FTime);
    FI = I;
    Restart(FTime, x);
}

TState TExactCell::State(double T) const
{
    if (FFrom == FTo)
        return FAt;
    return FStepper->CalcState(T);
}

bool TExactCell::AdvanceTo(double T, std::vector<TExactSpike> &Spikes)
{
    TStepper &stepper = *FStepper;
    while (FTime < T || (FPending != TEvent::None && FTo <= T)) {
        PollStop();
        if (FPending != TEvent::None && FTo <= T) {
            // Apply the event at FTo and restart from it.
            TState x = State(FTo);
            if (FPending == TEvent::Cutoff) {
                Spikes.push_back({FTo, x[1]});
                Reset(FRule, FK, x[0], x[1]);
                if (x[0] >= Cutoff(FRule, FK.vpeak, x[1])) {
                    // The reset lands on or above the cutoff: the cell would
                    // fire without end at this instant.
                    FFailedAt = FTo;
                    FEndless = true;
                    return false;
                }
                Restart(FTo, x);
            } else {
                // Onto the other side of the kink, exactly at it.
                const bool below = !FBelowKink;
                x[0] = FRule.KinkV();
                FKinksHere = FTo == FKinkAt ? FKinksHere + 1 : 1;
                FKinkAt = FTo;
                Restart(FTo, x);
                FBelowKink = below;
            }
            continue;
        }
        if (FTime < FTo) {
            // The dense output already reaches past T's predecessor.
            FTime = std::min(T, FTo);
            continue;
        }

        const TField field{FK, FRule, FI, FBelowKink};
        double t0, t1;
        try {
            std::tie(t0, t1) = stepper.DoStep(field);
        } catch (const std::exception &) {
            FFailedAt = FTime; // the step size could not be controlled
            return false;
        }
        if (!Finite(stepper.CurrentState()) || std::fabs(stepper.CurrentState()[0]) > 1e250
            || std::fabs(stepper.CurrentState()[1]) > 1e250 || stepper.CurrentTimeStep() < 1e-12) {
            FFailedAt = t0; // out of range, or a step too small to make progress
            return false;
        }
        FFrom = t0;
        FTo = t1;

        // The earliest event in (t0, t1]: the cutoff, the kink.
        auto g = [&](double t) { return stepper.CalcState(t); };
        // The first instant in [From, t1] at which Crossed(f) holds, f
        // changing sign between From and t1.
        auto locate = [&](auto f, auto crossed, double From) {
            std::uintmax_t iterations = 200;
            const auto r = boost::math::tools::toms748_solve(f, From, t1, f(From), f(t1),
                                                             boost::math::tools::eps_tolerance<double>(52), iterations);
            return crossed(f(r.first)) ? r.first : r.second;
        };
        const TState end = stepper.CurrentState();
        TEvent event = TEvent::None;
        double at = t1;
        auto cutoffGap = [&](double t) {
            const TState x = g(t);
            return x[0] - Cutoff(FRule, FK.vpeak, x[1]);
        };
        try {
            if (end[0] >= Cutoff(FRule, FK.vpeak, end[1])) {
                at = locate(
                    cutoffGap, [](double f) { return f >= 0; }, t0);
                event = TEvent::Cutoff;
            }
            if (FRule.Kinked() && Below(end[0]) != FBelowKink) {
                // v <= KinkV is below the kink.
                const double kink = FRule.KinkV();
                const bool up = FBelowKink;
                auto gap = [&](double t) { return up ? g(t)[0] - kink : kink - g(t)[0]; };
                auto crossed = [up](double f) { return up ? f > 0 : f >= 0; };
                double from = t0;
                if (FKinksHere >= 2 && FKinkAt == t0 && crossed(gap(t0))) {
                    // Restarted on the kink at this instant again and again
                    // (v turning as it touches it, the noise's holds turning
                    // it back): the crossing is where v, having been on its
                    // side, leaves it; it is no event when v never is.
                    from = t1;
                    for (int i = 1; i < 16 && from == t1; ++i)
                        if (const double t = t0 + (t1 - t0) * i / 16; !crossed(gap(t)))
                            from = t;
                }
                if (from < t1) {
                    const double t = locate(gap, crossed, from);
                    if (event == TEvent::None || t < at) {
                        at = t;
                        event = TEvent::Kink;
                    }
                }
            }
        } catch (const std::exception &) {
            FFailedAt = t0; // no bracket: the state is not what a smooth run leaves
            return false;
        }
        if (event != TEvent::None) {
            FTo = at;
            FPending = event;
        }
        FTime = std::min(T, FTo);
    }
    return true;
}
