/*
 * Holds the table of cell types and the lookup by name. FindPreset returns a pointer into that
 * table, so the caller must not free it.
 */
#include "Presets.h"

#include <algorithm>
#include <cstring>

// Each row is filled by position, so the order of the fields in TPreset matters: in RS, 520 is T,
// 35 the cutoff and 90 the current. A row that stops after its book currents keeps a zero burst
// current and no burst list.
const std::array<TPreset, 7> Presets = {{
    {"RS", "regular spiking neocortical pyramidal neuron (the program's constants, T apart): tonic spikes that slow down",
     {100, -60, -40, 0.7, 0.03, -2, -50, 100, 520}, 35, 90, &PlainRule, "Fig. 8.12", {60, 70, 85, 100}},
    {"IB", "intrinsically bursting neuron: an initial doublet, then regular spikes",
     {150, -75, -45, 1.2, 0.01, 5, -56, 130, 600}, 50, 500, &PlainRule, "Fig. 8.19", {290, 370, 500, 550}},
    {"CH", "chattering neuron: fast rhythmic bursts of two or three spikes",
     {50, -60, -40, 1.5, 0.03, 1, -40, 150, 210}, 25, 400, &PlainRule, "Fig. 8.23", {200, 300, 400, 600}},
    {"LTS", "low-threshold spiking interneuron: spikes that slow down strongly",
     {100, -56, -42, 1, 0.03, 8, -53, 20, 320}, 40, 200, &LtsRule, "Fig. 8.25", {100, 125, 200, 300}},
    {"FS", "fast spiking interneuron: fast tonic spikes without adaptation",
     {20, -55, -40, 1, 0.2, 0.025, -45, 0, 100}, 25, 200, &FsRule, "Fig. 8.27", {73.2, 100, 200, 400}},
    {"TC", "thalamocortical relay neuron: tonic spikes; a rebound burst after hyperpolarisation",
     {200, -60, -50, 1.6, 0.01, 15, -60, 10, 650}, 35, 100, &TcRule, "Fig. 8.31", {50, 100, 150},
     -1200, 120, 770, {0, 50, 100}},
    {"RTN", "reticular thalamic nucleus neuron: tonic spikes; a rebound burst after hyperpolarisation",
     {40, -65, -45, 0.25, 0.015, 10, -55, 50, 650}, 0, 70, &RtnRule, "Fig. 8.32", {50, 70, 110},
     -350, 120, 840, {30, 50, 90}},
}};

const std::array<const char *, 1> PresetsLeftOut = {
    "LS (late spiking interneuron): it needs a second, dendritic compartment",
};

const TPreset *FindPreset(std::string_view Name)
{
    // Folds only a to z, whatever the locale; other characters must match exactly.
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    // The four-iterator std::equal also compares lengths, so "RT" does not find RTN and an empty
    // name finds nothing.
    for (const TPreset &p : Presets)
        if (std::equal(Name.begin(), Name.end(), p.Name, p.Name + std::strlen(p.Name),
                       [&](char a, char b) { return upper(a) == upper(b); }))
            return &p;
    // Callers must test for this before using the result.
    return nullptr;
}
