#pragma once

#include "NeuronModel.h"

#include <limits>

// How a published cell type of the simple model departs from the plain
// rules (Izhikevich, Dynamical Systems in Neuroscience, 2007, chapter 8).
// The plain rule is the window's model: a fixed cutoff vpeak, v := c and
// u := u + d at a spike, and du/dt = a (b (v - vr) - u).
struct TCellRule
{
    const char *Name;
    const char *Text; // the rule as a person reads it, for --list-presets

    // A spike when v >= vpeak + CutoffSlope * u; then v := c + ResetSlope * u
    // (u before its increment) and, if ResetUToo, u := min(u + d, UMax).
    double CutoffSlope = 0;
    double ResetSlope = 0;
    bool ResetUToo = true;
    double UMax = std::numeric_limits<double>::infinity();

    // b switches with v: b is BAbove while v > BSwitchV, else the constant b.
    bool SwitchB = false;
    double BSwitchV = 0, BAbove = 0;

    // A nonlinear u-nullcline: du/dt = a (U(v) - u), U(v) = 0 for v < Vb,
    // b (v - Vb)^3 otherwise.
    bool Cubic = false;
    double Vb = 0;

    bool Plain() const { return CutoffSlope == 0 && ResetSlope == 0 && ResetUToo && !SwitchB && !Cubic
                                && UMax == std::numeric_limits<double>::infinity(); }
};

extern const TCellRule PlainRule, LtsRule, FsRule, TcRule, RtnRule;

// A cell's constants in double precision, as the book gives them.
struct TCellConstants
{
    double C = 0, vr = 0, vt = 0, k = 0, a = 0, b = 0, c = 0, d = 0, vpeak = 0;
};

// One forward-Euler step of Dt ms, as the book's listings take it: both
// updates (and b(v), U(v)) from the state at the start of the step, in double
// precision; the cutoff and the reset from the u after the step. Returns true
// when the step reached the cutoff and reset; PeakU, when given, then
// receives u at the cutoff (before the reset's increment).
bool EulerStep(const TCellConstants &K, const TCellRule &Rule, double I, double Dt, double &v, double &u,
               double *PeakU = nullptr);

// The window's step (v first, u from the new stored v, extended-precision
// expressions, single-precision stores) with a cell type's rules, from
// (v, u) into the model's (NextV, NextU) with its tau and _I. For the plain
// rule it is TNeuronModel::NeuronStep itself. PeakU as in EulerStep (for the
// plain rule recovered from the increment, to single precision).
bool WindowStep(TNeuronModel &Model, const TCellRule &Rule, float v, float u, double *PeakU = nullptr);
