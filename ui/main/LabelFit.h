#pragma once

class QLabel;
class QWidget;

// A label that sizes itself to its text stands at DesignedLeft, unless its
// text would run under Obstacle on the rows they share: then it moves left
// just enough to end Gap pixels before it, but not past MinLeft; a text that
// still does not fit has its box cut at that point.
void PlaceBeside(QLabel *Label, int DesignedLeft, const QWidget *Obstacle, int MinLeft, int Gap = 2);
