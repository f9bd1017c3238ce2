#pragma once

// One neuron of the Izhikevich simple model:
//   C dv/dt = k (v - vr)(v - vt) - u + I
//   du/dt   = a (b (v - vr) - u)
//   when v reaches vpeak: v := c, u := u + d
//
// Every value is stored in single precision; every expression is evaluated in
// extended precision (long double, the x87 64-bit significand on x86-64) and
// rounded to single only where it is stored. That is what makes the spike
// times reproducible to the tick.
struct TNeuronModel
{
    // Constants. The reset potential c is `_c` and the input current is `_I`
    // so that they do not clash with `C` and with each other in a
    // case-insensitive reading of the formulas.
    float C = 0;     // membrane capacitance
    float vr = 0;    // resting potential, mV
    float vt = 0;    // instantaneous threshold potential, mV
    float k = 0;     // gain of the quadratic term
    float a = 0;     // rate of the recovery variable, 1/ms
    float b = 0;     // coupling of u to v
    float _c = 0;    // after-spike reset potential, mV
    float d = 0;     // after-spike increment of u, pA
    float vpeak = 0; // spike cutoff, mV
    float T = 0;     // sweep length, ms
    float tau = 0;   // integration step, ms
    float _I = 0;    // input current, pA

    // Start values: copied into the running state at start-up, and `u` again
    // at every sweep wrap.
    float v = 0;
    float u = 0;

    // Running state (input of the next step) and the last step's result.
    float LastV = 0;
    float LastU = 0;
    float NextV = 0;
    float NextU = 0;

    // Restores every constant and both start values to their defaults.
    // Leaves `_I`, the running state and the last result alone.
    void ResetConstants();

    // One semi-implicit Euler step of `tau` ms from (v, u), written to
    // (NextV, NextU). Returns true when the step reached vpeak and reset.
    bool NeuronStep(float v, float u);
};
