#pragma once

#include <optional>
#include <string>

// The most currents of an f-I curve.
inline constexpr int MaxFiCurrents = 1000;

// The currents of an f-I curve: Lo, Lo + Step, ... up to Hi, each computed
// in decimal (whole units of 10^-Decimals pA), so 51.8 stays 51.8.
struct TFiRange
{
    double Lo = 0, Hi = 0, Step = 1;
    int Points = 1;
    long long LoUnits = 0, StepUnits = 1;
    int Decimals = 0;
    std::string CurrentText(int i) const; // the current's shortest decimal form
    double Current(int i) const;          // the number that text denotes
};

// The currents from Lo to Hi by Step: within a run's current, Step above
// 0, at most three decimals and at most MaxFiCurrents of them; nullopt
// otherwise.
std::optional<TFiRange> FiRangeOf(double Lo, double Hi, double Step);

// What an f-I curve's currents may be, as a message says it: "LO:HI:STEP in
// pA with -2000 <= LO <= HI <= 2000, STEP > 0, ...".
std::string FiRangeExpected();
