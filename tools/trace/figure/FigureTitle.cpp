#include "FigureData.h"

#include <QStringList>

#include <algorithm>

namespace {

QString Number(double v)
{
    return QString::number(v, 'g', 6); // with a point, whatever the locale
}

} // namespace

namespace {

// "60, 70, 85 and 100 pA"
QString Listed(const std::vector<double> &Currents)
{
    QStringList each;
    for (double c : Currents)
        each << Number(c);
    if (each.size() > 1) {
        const QString last = each.takeLast();
        return each.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last + QStringLiteral(" pA");
    }
    return each.value(0) + QStringLiteral(" pA");
}

} // namespace

QString TFigureTitle::Text() const
{
    QString current;
    if (FiStep > 0 && Currents.size() == 2) {
        current = QStringLiteral("f–I curve, %1 to %2 pA in steps of %3 pA,")
                      .arg(Number(Currents[0]), Number(Currents[1]), Number(FiStep));
    } else {
        current = Listed(Currents);
    }
    QString burst;
    if (!BurstAfter.empty())
        burst = QStringLiteral("; burst mode: %1 pA for %2 ms, then %3")
                    .arg(Number(BurstCurrent), Number(BurstMs), Listed(BurstAfter));
    const QString outside = Outside != 1 ? QStringLiteral(", %1 pA outside").arg(Number(Outside)) : QString();
    return QStringLiteral("%1, %2 from %3 to %4 ms%5%6, %7 %8 ms")
        .arg(Cell, current, Number(From), Number(To), outside, burst, Method, Number(Step));
}

double TTimeTrace::HighestCutoff() const
{
    double hi = Cutoff;
    for (double c : Cutoffs)
        hi = std::max(hi, c);
    return Cutoffs.empty() ? Cutoff : hi;
}
