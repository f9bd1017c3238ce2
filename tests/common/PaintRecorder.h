#pragma once

// Records what a widget is asked to repaint: every paint event's region, in
// order, and their union.

#include <QEvent>
#include <QList>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

class TPaintRecorder : public QObject
{
public:
    explicit TPaintRecorder(QWidget *w) { w->installEventFilter(this); }

    QList<QRegion> Events; // one region per paint event
    QRegion Painted;       // all of them together

    void Clear()
    {
        Events.clear();
        Painted = QRegion();
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            Events << static_cast<QPaintEvent *>(e)->region();
            Painted += Events.constLast();
        }
        return false;
    }
};
