#include "HintPolicy.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace {

const char *const OwnSwitch = "ShowHint";           // bool: the widget's own switch
const char *const FollowsParent = "ParentShowHint"; // bool: default true

THintPolicy *TheInstance = nullptr;

} // namespace

THintPolicy::THintPolicy(QObject *parent) : QObject(parent)
{
    TheInstance = this;
    if (qApp)
        qApp->installEventFilter(this);
}

THintPolicy::~THintPolicy()
{
    if (TheInstance == this)
        TheInstance = nullptr;
}

THintPolicy *THintPolicy::Instance()
{
    if (!TheInstance)
        new THintPolicy(qApp);
    return TheInstance;
}

void THintPolicy::setShowHint(QWidget *Widget, bool Value)
{
    Widget->setProperty(OwnSwitch, Value);
    Widget->setProperty(FollowsParent, false);
}

void THintPolicy::setParentShowHint(QWidget *Widget, bool Value)
{
    Widget->setProperty(FollowsParent, Value);
}

bool THintPolicy::ParentShowHint(const QWidget *Widget)
{
    const QVariant v = Widget->property(FollowsParent);
    return !v.isValid() || v.toBool();
}

bool THintPolicy::ShowHint(const QWidget *Widget)
{
    for (const QWidget *w = Widget; w; w = w->parentWidget()) {
        if (!ParentShowHint(w) || w->isWindow())
            return w->property(OwnSwitch).toBool();
    }
    return false;
}

QString THintPolicy::HintFor(const QWidget *Widget) const
{
    if (!FApplicationShowHint)
        return {};
    // The innermost widget whose switch is on ...
    const QWidget *shown = Widget;
    while (shown && !ShowHint(shown))
        shown = shown->isWindow() ? nullptr : shown->parentWidget();
    // ... shows its hint, or the first one among its parents.
    for (const QWidget *w = shown; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (!w->toolTip().isEmpty())
            return w->toolTip();
    return {};
}

bool THintPolicy::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() != QEvent::ToolTip || !Watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(Watched);
    const QString hint = HintFor(widget);
    const auto *help = static_cast<QHelpEvent *>(Event);
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), hint, widget);
    return true;
}
