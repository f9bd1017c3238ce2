// The currents of an f-I curve, counted in decimal so that 51.8 stays
// 51.8.

#include "FiRange.h"

#include "Parameters.h"
#include "ParseNumber.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A number as whole units of 10^-Decimals, for the fewest decimals up to
// three that hold it exactly.
std::optional<std::pair<long long, int>> Decimal(double Value)
{
    double scale = 1;
    for (int decimals = 0; decimals <= 3; ++decimals, scale *= 10) {
        const double units = std::nearbyint(Value * scale);
        if (std::fabs(Value * scale - units) <= 1e-9 * std::max(1.0, std::fabs(units)))
            return std::pair<long long, int>{(long long)units, decimals};
    }
    return std::nullopt;
}

} // namespace

std::optional<TFiRange> FiRangeOf(double Lo, double Hi, double Step)
{
    const double n[3] = {Lo, Hi, Step};
    if (n[0] < -MaxCurrent || n[0] > n[1] || n[1] > MaxCurrent || n[2] <= 0)
        return std::nullopt;
    std::pair<long long, int> d[3];
    int decimals = 0;
    for (int i = 0; i < 3; ++i) {
        const auto x = Decimal(n[i]);
        if (!x)
            return std::nullopt;
        d[i] = *x;
        decimals = std::max(decimals, x->second);
    }
    long long units[3];
    for (int i = 0; i < 3; ++i) {
        units[i] = d[i].first;
        for (int j = d[i].second; j < decimals; ++j)
            units[i] *= 10;
    }
    if (units[2] <= 0)
        return std::nullopt;
    const long long points = (units[1] - units[0]) / units[2] + 1;
    if (points > MaxFiCurrents)
        return std::nullopt;
    return TFiRange{n[0], n[1], n[2], int(points), units[0], units[2], decimals};
}

std::string TFiRange::CurrentText(int i) const
{
    const long long units = LoUnits + i * StepUnits;
    long long scale = 1;
    for (int j = 0; j < Decimals; ++j)
        scale *= 10;
    const unsigned long long whole = (unsigned long long)(units < 0 ? -units : units) / scale;
    unsigned long long fraction = (unsigned long long)(units < 0 ? -units : units) % scale;
    std::string text = std::to_string(whole);
    if (units < 0)
        text.insert(text.begin(), '-');
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, std::size_t(Decimals) - digits.size(), '0');
        while (digits.back() == '0')
            digits.pop_back();
        text += '.' + digits;
    }
    return text;
}

double TFiRange::Current(int i) const
{
    const std::string text = CurrentText(i);
    return ParseNumber(text).value_or(0);
}

std::string FiRangeExpected()
{
    auto whole = [](double x) { return std::to_string(long(x)); };
    return "LO:HI:STEP in pA with " + whole(-MaxCurrent) + " <= LO <= HI <= " + whole(MaxCurrent)
        + ", STEP > 0, at most three decimals and at most " + std::to_string(MaxFiCurrents) + " currents";
}
