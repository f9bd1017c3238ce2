#pragma once

#include <QWidget>

// A backdrop that blends ColorFrom at its top edge into ColorTo at its
// bottom edge in horizontal bands, one band per pixel row.
class TGradientBackdrop final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor ColorFrom READ ColorFrom WRITE setColorFrom)
    Q_PROPERTY(QColor ColorTo READ ColorTo WRITE setColorTo)

public:
    explicit TGradientBackdrop(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(TGradientBackdrop)

    QColor ColorFrom() const { return FColorFrom; }
    void setColorFrom(const QColor &Value);
    QColor ColorTo() const { return FColorTo; }
    void setColorTo(const QColor &Value);

    // The colour of pixel row Row.
    QColor BandColor(int Row) const;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QColor FColorFrom = QColor(192, 220, 192);
    QColor FColorTo = QColor(255, 251, 240);
};
