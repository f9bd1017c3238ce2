#include "Presets.h"

const std::array<TPreset, 3> Presets = {{
    {"RS", "regular spiking cortical pyramidal neuron (the program's defaults): tonic spikes that slow down",
     {100, -60, -40, 0.7f, 0.03f, -2, -50, 100, 1000}, 35, 90, {60, 70, 85, 100}},
    {"IB", "intrinsically bursting neuron: an initial doublet, then regular spikes",
     {150, -75, -45, 1.2f, 0.01f, 5, -56, 130, 1000}, 50, 500, {290, 370, 500, 550}},
    {"CH", "chattering neuron: repeated doublets (fast rhythmic bursts)",
     {50, -60, -40, 1.5f, 0.03f, 1, -40, 150, 1000}, 50, 200, {200, 300, 400, 600}},
}};

const std::array<const char *, 4> PresetsLeftOut = {
    "LTS (low-threshold spiking interneuron): its cutoff depends on u",
    "FS (fast spiking interneuron): its u-nullcline is nonlinear",
    "TC (thalamocortical neuron): its b changes with v",
    "LS (late spiking interneuron): it needs a second, dendritic compartment",
};

const TPreset *FindPreset(std::string_view Name)
{
    for (const TPreset &p : Presets)
        if (Name == p.Name)
            return &p;
    return nullptr;
}
