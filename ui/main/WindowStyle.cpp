/*
 * Wraps the application's style in a proxy that alters two drawings and passes the rest on.
 * ApplyWindowStyle hands one instance to the listed controls, and Qt calls the overrides when they
 * paint.
 */
#include "WindowStyle.h"

#include <QGroupBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

class TWindowStyle final : public QProxyStyle
{
public:
    void drawComplexControl(ComplexControl Control, const QStyleOptionComplex *Option, QPainter *Painter,
                            const QWidget *Widget) const override
    {
        QProxyStyle::drawComplexControl(Control, Option, Painter, Widget);
        // Comes after the base drawing, which would otherwise cover the frame.
        if (Control == CC_ScrollBar && (Option->state & State_HasFocus)) {
            Painter->save();
            Painter->setPen(Option->palette.color(QPalette::Active, QPalette::Highlight));
            Painter->setBrush(Qt::NoBrush);
            // A one-pixel outline reaches one pixel past the rectangle's width and height, hence
            // the cut.
            Painter->drawRect(Option->rect.adjusted(0, 0, -1, -1));
            Painter->restore();
        }
    }

    void drawPrimitive(PrimitiveElement Element, const QStyleOption *Option, QPainter *Painter,
                       const QWidget *Widget) const override
    {
        const auto *box = qobject_cast<const QGroupBox *>(Widget);
        if (Element != PE_FrameGroupBox || !box || box->title().isEmpty()) {
            QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
            return;
        }
        // An etched frame whose top runs at the middle of the title's line;
        // the group box has already clipped the title out of it.
        QRect r = box->rect();
        // A font height of 16 puts the top edge at 8.
        r.setTop(box->fontMetrics().height() / 2);
        const QColor window = Option->palette.color(QPalette::Window);
        Painter->save();
        Painter->setBrush(Qt::NoBrush);
        Painter->setPen(window.darker(150));
        // The dark outline and the light one, shifted by one pixel, together look like a groove.
        Painter->drawRect(r.adjusted(0, 0, -2, -2));
        Painter->setPen(window.lighter(130));
        Painter->drawRect(r.adjusted(1, 1, -1, -1));
        Painter->restore();
    }
};

} // namespace

void ApplyWindowStyle(QWidget *Owner, const QList<QWidget *> &Controls)
{
    // Widgets don't own the style they are given, so Owner must last as long as the controls.
    auto *style = new TWindowStyle;
    style->setParent(Owner);
    for (QWidget *w : Controls)
        w->setStyle(style);
}
