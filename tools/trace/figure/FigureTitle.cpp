#include "FigureData.h"

#include <QStringList>

namespace {

QString Number(double v)
{
    return QString::number(v, 'g', 6); // with a point, whatever the locale
}

} // namespace

QString TFigureTitle::Text() const
{
    QString current;
    if (FiStep > 0 && Currents.size() == 2) {
        current = QStringLiteral("f–I curve, %1 to %2 pA in steps of %3 pA,")
                      .arg(Number(Currents[0]), Number(Currents[1]), Number(FiStep));
    } else {
        QStringList each;
        for (double c : Currents)
            each << Number(c);
        if (each.size() > 1) {
            const QString last = each.takeLast();
            current = each.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last + QStringLiteral(" pA");
        } else {
            current = each.value(0) + QStringLiteral(" pA");
        }
    }
    return QStringLiteral("%1, %2 from %3 to %4 ms, %5 %6 ms")
        .arg(Cell, current, Number(From), Number(To), Method, Number(Step));
}
