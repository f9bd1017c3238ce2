#include "ConstantsTable.h"

using M = TNeuronModel;

const std::array<TConstantRule, ConstantCount> ConstantRules = {{
    {"C", &M::C, 1, 200, 1, 1, 1, +1, 100, "C: ", "membrane capacitance, pF", false},
    {"vr", &M::vr, 1, 120, 1, 1, 1, -1, 60, "vr:", "resting potential, mV", false},
    {"vt", &M::vt, 1, 80, 1, 1, 1, -1, 40, "vt:", "threshold potential, mV", false},
    {"k", &M::k, 1, 200, 1, 1, 100, +1, 70, "k: ", "gain of the quadratic term", false},
    {"a", &M::a, 1, 30, 1, 1, 100, +1, 3, "a: ", "recovery rate, 1/ms", false},
    {"b", &M::b, -10, 10, 1, 1, 1, +1, -2, "b: ", "coupling of u to v", false},
    {"c", &M::_c, 1, 100, 1, 1, 1, -1, 50, "c: ", "after-spike reset potential, mV", false},
    {"d", &M::d, 1, 200, 1, 1, 1, +1, 100, "d: ", "after-spike increment of u, pA", false},
    {"T", &M::T, 10, 1000, 100, 100, 1, +1, 1000, "T:", "sweep length, ms", true},
}};

const TConstantRule *FindConstant(std::string_view Name)
{
    for (const TConstantRule &r : ConstantRules)
        if (Name == r.Name)
            return &r;
    return nullptr;
}
