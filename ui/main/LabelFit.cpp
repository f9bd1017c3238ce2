/*
 * Works out a label's left edge and width from its size hint and a neighbour's geometry; both must
 * share a parent.
 */
#include "LabelFit.h"

#include <QLabel>

#include <algorithm>

void PlaceBeside(QLabel *Label, int DesignedLeft, const QWidget *Obstacle, int MinLeft, int Gap)
{
    int width = Label->sizeHint().width();
    int left = DesignedLeft;
    const QRect other = Obstacle->geometry();
    const bool sharesRows = Label->y() <= other.bottom() && other.top() <= Label->y() + Label->height() - 1;
    const int end = other.left() - Gap; // the first column the text must not reach
    if (sharesRows && !Obstacle->isHidden() && left + width > end) {
        // With width 60, end 140 and MinLeft 90, left becomes 90 and width 50.
        left = std::max(MinLeft, end - width);
        width = std::min(width, end - left);
    }
    Label->setGeometry(left, Label->y(), width, Label->height());
}
