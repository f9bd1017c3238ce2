#include "GradientBackdrop.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

TGradientBackdrop::TGradientBackdrop(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGradientBackdrop::setColorFrom(const QColor &Value)
{
    FColorFrom = Value;
    update();
}

void TGradientBackdrop::setColorTo(const QColor &Value)
{
    FColorTo = Value;
    update();
}

QColor TGradientBackdrop::BandColor(int Row) const
{
    const double t = height() > 1 ? double(Row) / (height() - 1) : 0;
    auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QColor(mix(FColorFrom.red(), FColorTo.red()), mix(FColorFrom.green(), FColorTo.green()),
                  mix(FColorFrom.blue(), FColorTo.blue()));
}

void TGradientBackdrop::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    const QRect r = e->rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        p.fillRect(QRect(r.left(), y, r.width(), 1), BandColor(y));
}
