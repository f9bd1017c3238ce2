#pragma once

#include "CellSweep.h"
#include "ConstantsTable.h"
#include "FiRange.h"
#include "FiringStats.h"
#include "Parameters.h"
#include "Presets.h"

#include <array>
#include <optional>
#include <vector>

// The most currents of --currents (a run, and a panel, each).
inline constexpr int MaxCurrents = 8;

// The most currents --jobs runs side by side, and what it does.
inline constexpr double MaxJobs = 1024;
inline constexpr const char *JobsWhat =
    "how many currents (of --fi, --currents) run side by side, each on a processor of its own; the "
    "results are the same for any number "
    "(default: the processors this process may use)";

// --jobs as a number option: its name, help and range.
const TParameter &JobsParameter();

// What a run is, each field unset where the run leaves it to the preset or
// to the program's defaults: the cell, its current or stimuli, the start,
// the sweeps, the method; the currents it runs one after another, or the
// f-I curve's. Every front end fills it in (the tool from its command
// line, the window from its controls, the Python module from keywords);
// SetupOf turns it into what a sweep runs.
struct TRunRequest
{
    // Constants as the Constants panel sets them, in the order of its table
    // (ConstantRules); unset means the preset's value, or the default.
    std::array<std::optional<double>, ConstantCount> Constants;
    std::optional<double> vpeak;   // spike cutoff, mV (default 35, or the preset's)
    std::optional<double> Current; // pA (default 90, or the preset's)
    std::optional<double> Outside; // the current outside the window, pA (default 1; a preset's 0)
    std::optional<double> V0, U0;  // the start (default the preset's rest, or the program's)
    const TPreset *Preset = nullptr;
    std::optional<int> WindowLo, WindowHi; // default 1:1000, a preset's 0:T
    std::optional<int> StepsPerMs;         // the step is 1 / StepsPerMs ms (default 1; the accurate method's rows 0.25)
    std::optional<TMethod> Method;         // default the window's step; a preset's the accurate method
    double Tolerance = DefaultTolerance;
    std::vector<TStimulus> Stimuli;               // in place of the step of Current
    std::uint64_t Seed = DefaultSeed;             // of their noise
    TBurstRule Bursts = TBurstRule::IsiThreshold; // how the statistics find bursts
    // The book's protocol (a preset's): the cell starts at rest, its current
    // flows over the whole sweep with 0 pA outside, and it runs the accurate
    // method; else the window's. Unset: the book's with a preset.
    std::optional<bool> BookProtocol;
    std::optional<double> Sweeps; // how many sweeps (default 1)
    std::vector<double> Currents; // a run per current, pA (in place of Current)
    bool BookBurst = false;       // after those, the preset's burst mode (its step, then each of its currents)
    std::optional<TFiRange> Fi;   // an f-I curve instead of sweeps
    std::optional<double> Jobs;   // currents run side by side (default the processors)

    int JobsOrDefault() const;
    bool Book() const { return BookProtocol.value_or(Preset != nullptr); }
    TMethod MethodOrDefault() const { return Method.value_or(Book() ? TMethod::Exact : TMethod::Window); }
    double CurrentOrDefault() const { return Current.value_or(Preset ? Preset->Current : DefaultCurrent); }
};

// What a run of this current starts from: the program's defaults, then the
// preset, then the request.
TCellSetup SetupOf(const TRunRequest &Request, double Current);

// The request that SetupOf turns back into Setup (with Setup.Inside as its
// current): Preset, the current, its window, the sweep length, the method
// and its step always; the constants, the cutoff, the current outside and
// the start only where they differ from the preset's (or the defaults), so
// that a preset's cell keeps its name; the stimuli and their seed.
TRunRequest RequestOf(const TCellSetup &Setup, const TPreset *Preset);

// One run of a study: its setup, the current it is named by, where its
// firing is counted, and for a step protocol the step's current.
struct TRunPlan
{
    TCellSetup Setup;
    double Current = 0;
    std::optional<double> StepPA; // a hyperpolarising step before Current
    TCountWindow Counted;
};

// A run's plan: its firing is counted while the current flows; where the
// window is a hyperpolarising step from the sweep's start (a current below
// 0 pA inside it, 0 pA or more after it), after the step to the sweep's end.
TRunPlan PlanOf(const TCellSetup &Setup);

// The runs of a request: its one current, or each of Currents; after
// those, with BookBurst, the preset's burst mode (its step, then each of
// its currents).
std::vector<TRunPlan> Plans(const TRunRequest &Request, const std::vector<double> &Currents, bool BookBurst);
