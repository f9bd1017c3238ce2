#pragma once

#include "StandardNormal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

// A current a lesson injects, one term of a sum (pA against ms):
//   step:LO:HI:AMP                  AMP strictly between LO and HI
//   ramp:LO:HI:FROM:TO              from FROM at LO to TO at HI, linearly; 0 elsewhere
//   sine:AMP:FREQ_HZ[:PHASE_DEG[:OFFSET]]
//                                   AMP sin(2 pi FREQ t + PHASE) + OFFSET, always
//   pulses:START:WIDTH:GAP:COUNT:AMP
//                                   COUNT steps of AMP and WIDTH ms, GAP ms apart
//   noise:MEAN:SD:TAU_MS            an Ornstein-Uhlenbeck current (below)
//   file:PATH                       a CSV of t_ms,I_pA, linearly interpolated, 0 outside it
struct TStimulus
{
    enum TKind { Step, Ramp, Sine, Pulses, Noise, File } Kind = Step;
    std::vector<double> P; // the parameters in the order above
    // The file's points, by increasing time.
    std::shared_ptr<const std::vector<std::pair<double, double>>> Table;
    std::string Text; // as it was read: what --stimulus takes to run it again
};

// The kinds of stimulus a text names, each with its parameters as the
// usage writes them ("ramp:LO:HI:FROM:TO"); between Min and Max of them.
struct TStimulusForm
{
    const char *Name;
    TStimulus::TKind Kind;
    std::size_t Min, Max;
    const char *Usage;
};
const std::vector<TStimulusForm> &StimulusForms();

// A stimulus in words, for titles: "a ramp of 0 to 150 pA from 0 to 520 ms".
std::string StimulusText(const TStimulus &Stimulus);

// Reads one --stimulus text; on bad input returns none and says why in one
// line (naming the file's line and column for a bad file).
std::optional<TStimulus> ParseStimulus(const std::string &Text, std::string &Error);

// The noise is an Ornstein-Uhlenbeck process held for NoiseStep ms at a
// time, each value drawn from the last by the process's exact update
//   x' = m + (x - m) e^(-h/tau) + sd sqrt(1 - e^(-2h/tau)) N(0, 1),
// from x = m + sd N(0, 1) (the stationary law). The values, and so the
// current's mean, SD and autocorrelation, do not depend on the method or
// its step: every step in --dt is a multiple of NoiseStep.
inline constexpr double NoiseStep = 0.01; // ms

// The index of the value held at t (an instant on the grid takes its own,
// across the rounding of the division).
inline long NoiseHold(double t)
{
    return std::max(0L, long(std::floor(t / NoiseStep * (1 + 1e-12))));
}

// The current between two of its breaks, continued beyond them as the same
// smooth function: a line through (T0, C0) of slope C1, plus sines. Each
// stimulus writes its term of a piece by one formula (Stimulus.cpp), which
// both a row's value and the accurate method's integration read.
struct TCurrentPiece
{
    double C0 = 0, C1 = 0, T0 = 0;
    struct TSine
    {
        double Amp, RadPerMs, Phase;
        bool operator==(const TSine &) const = default;
    };
    std::vector<TSine> Sines{};
    double At(double t) const
    {
        double i = C0 + C1 * (t - T0);
        for (const TSine &s : Sines)
            i += s.Amp * std::sin(s.RadPerMs * t + s.Phase);
        return i;
    }
    // Adds the line Value + Slope (t - From).
    void AddLine(double Value, double Slope, double From)
    {
        C0 += Value + Slope * (T0 - From);
        C1 += Slope;
    }
    // The same function of time (a constant's anchor does not matter).
    bool operator==(const TCurrentPiece &o) const
    {
        return C0 == o.C0 && C1 == o.C1 && Sines == o.Sines && (C1 == 0 || T0 == o.T0);
    }
};

// Which side of an edge an instant on it takes: a row's value (the current
// flows strictly inside its edges, so on an edge it is off), or the piece
// that holds just after it (the integrator's, from a break on).
enum class TEdgeSide { Strict, After };

// Whether t lies inside [Lo, Hi] as Side takes the edges.
inline bool Inside(double Lo, double Hi, double t, TEdgeSide Side)
{
    return Side == TEdgeSide::After ? t >= Lo && t < Hi : t > Lo && t < Hi;
}

// The sum of a run's stimuli as a function of time within a sweep. Each
// sweep draws noise anew from one generator seeded once, so a run is
// repeatable from its seed. Time runs forward within a sweep (the accurate
// method and the steps ask in order).
class TCurrent
{
public:
    TCurrent(std::vector<TStimulus> Stimuli, std::uint64_t Seed);

    // A new sweep: its noise continues from the generator's state.
    void NewSweep();
    // The current at t.
    double At(double t);
    // The current just after t (a step's edge at t belongs to the time after it).
    double After(double t);
    // The piece that holds just after t.
    TCurrentPiece PieceAfter(double t);
    // The piece that holds at t, its edges taken as Side says; its value at
    // t is At(t) or After(t).
    TCurrentPiece Piece(double t, TEdgeSide Side);
    // Where the current jumps or bends next, after t; infinity when it
    // never does.
    double NextBreak(double t) const;

    // The accurate method's view: the current without its noise, whose held
    // values it integrates through (HeldNoise) rather than stopping at each;
    // its pieces and breaks (where the method restarts) are those above
    // less the noise's.
    bool HasNoise() const { return FNoiseTerms > 0; }
    TCurrentPiece SmoothPieceAfter(double t);
    double NextSmoothBreak(double t) const;
    // The noise terms' sum held over hold K, drawn forward hold by hold, all
    // terms at one hold before the next (the order in which a run that
    // stops at every hold draws them); At reads the kept holds. A hold
    // before the earliest kept reads that one.
    double HeldNoise(long K)
    {
        if (FHolding && K <= FDrawnTo && K >= FHeldFrom)
            return FHeldSum[std::size_t(K - FHeldBase)];
        return DrawnNoise(K);
    }
    // Holds before K are asked no more, by HeldNoise or At.
    void ForgetNoiseBefore(long K);

private:
    double NoiseAt(std::size_t I, double t);
    void DrawNoise(std::size_t I); // term I's next hold
    TCurrentPiece Piece(double t, TEdgeSide Side, bool Noise);
    double NextBreak(double t, bool Noise) const;
    void DrawHoldsTo(long K);
    double DrawnNoise(long K);

    std::vector<TStimulus> FStimuli;
    std::mt19937_64 FRandom;
    TStandardNormal FNormal;
    // Per noise term: its value's index on the noise grid and the value.
    std::vector<long> FNoiseIndex;
    std::vector<double> FNoiseValue;
    std::vector<double> FNoiseDecay, FNoiseSpread; // e^(-h/tau), sd sqrt(1 - e^(-2h/tau))
    std::size_t FNoiseTerms = 0;
    // Once HeldNoise is asked, the holds from FHeldBase on, drawn up to
    // FDrawnTo, those before FHeldFrom forgotten: each term's value and
    // their sum.
    bool FHolding = false;
    long FHeldBase = 0, FHeldFrom = 0, FDrawnTo = 0;
    std::vector<std::vector<double>> FHeldValue;
    std::vector<double> FHeldSum;
};
