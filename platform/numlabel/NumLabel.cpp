#include "NumLabel.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

TNumLabel::TNumLabel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TNumLabel::setLeftText(const QString &Value)
{
    FLeftText = Value;
    update();
}

void TNumLabel::setRightText(const QString &Value)
{
    FRightText = Value;
    update();
}

void TNumLabel::setValue(double Value)
{
    if (Value == FValue && std::signbit(Value) == std::signbit(FValue))
        return;
    FValue = Value;
    update();
}

void TNumLabel::setLeftSpace(int Value)
{
    FLeftSpace = Value;
    update();
}

void TNumLabel::setLabelWidth(int Value)
{
    FLabelWidth = Value;
    update();
}

void TNumLabel::setPrecision(int Value)
{
    FPrecision = std::max(0, Value);
    update();
}

QString TNumLabel::DisplayText() const
{
    if (!std::isfinite(FValue))
        return OverflowText;
    QString text = QString::number(FValue, 'f', FPrecision); // always a point
    // A value that rounds to zero reads without a sign.
    if (text.startsWith(QLatin1Char('-')) && text.mid(1).remove(QLatin1Char('0')).remove(QLatin1Char('.')).isEmpty())
        text.remove(0, 1);
    if (fontMetrics().horizontalAdvance(text) > FLabelWidth - 6)
        return OverflowText;
    return text;
}

void TNumLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor face = palette().color(QPalette::Button);
    p.fillRect(rect(), face);
    p.setPen(palette().color(QPalette::WindowText));

    const QRect left(0, 0, FLeftSpace, height());
    const QRect box(FLeftSpace, 0, FLabelWidth, height());
    const QRect right(FLeftSpace + FLabelWidth, 0, std::max(0, width() - FLeftSpace - FLabelWidth), height());
    p.drawText(left, Qt::AlignCenter, FLeftText);
    p.drawText(right, Qt::AlignCenter, FRightText);

    // A lowered frame in grey and white around the value.
    const QRect frame = box.adjusted(0, 0, -1, -1);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(frame.topLeft(), frame.topRight());
    p.drawLine(frame.topLeft(), frame.bottomLeft());
    p.setPen(Qt::white);
    p.drawLine(frame.bottomLeft(), frame.bottomRight());
    p.drawLine(frame.topRight(), frame.bottomRight());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(box, Qt::AlignCenter, DisplayText());
}

void TNumLabel::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit OnClick(this);
}
