// The currents of --fi LO:HI:STEP, counted in decimal so that 51.8 stays
// 51.8.

#include "TraceFiRange.h"

#include "NumberText.h"

#include <QStringList>

namespace {

// Splits "A:B" or "A:B:C" into numbers; nullopt unless there are N of them.
std::optional<std::vector<double>> Numbers(const QString &Text, int N)
{
    const QStringList parts = Text.split(QLatin1Char(':'));
    if (parts.size() != N)
        return std::nullopt;
    std::vector<double> values;
    for (const QString &p : parts) {
        const std::optional<double> v = ToNumber(p);
        if (!v)
            return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

} // namespace

std::optional<TFiRange> FiRange(const QString &Text)
{
    const std::optional<std::vector<double>> n = Numbers(Text, 3);
    return n ? FiRangeOf((*n)[0], (*n)[1], (*n)[2]) : std::nullopt;
}
