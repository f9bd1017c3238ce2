#pragma once

#include "ConstantsTable.h"

#include <array>
#include <string_view>
#include <vector>

// Published cell types of the simple model with a fixed spike cutoff, from
// Izhikevich, Dynamical Systems in Neuroscience (2007), chapter 8: each as
// the Constants panel's values (in the order of its table), the cutoff, and
// a current at which its firing pattern shows.
struct TPreset
{
    const char *Name;
    const char *Description;
    std::array<float, ConstantCount> Constants; // C, vr, vt, k, a, b, c, d, T
    float vpeak;   // spike cutoff, mV
    float Current; // pA, where the pattern shows
    std::vector<float> BookCurrents; // pA, the currents of the book's figure of the cell type
};

extern const std::array<TPreset, 3> Presets;

// The preset of a name (matched exactly), or nullptr.
const TPreset *FindPreset(std::string_view Name);

// Cell types of the same chapter that are not offered, and why: their
// published form changes the model's rules.
extern const std::array<const char *, 4> PresetsLeftOut;
