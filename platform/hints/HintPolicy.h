#pragma once

#include <QObject>

class QWidget;

// Decides which tool tip ("hint") shows, for the whole application:
// every widget has a hint switch, either its own or (the default) the one of
// its parent; the hint shown is that of the innermost widget under the
// pointer whose switch is on, or, if it has none, the first hint among its
// parents. The hint text is the widget's toolTip. Nothing shows while the
// application-wide switch is off.
class THintPolicy final : public QObject
{
    Q_OBJECT

public:
    explicit THintPolicy(QObject *parent = nullptr);
    Q_DISABLE_COPY_MOVE(THintPolicy)
    ~THintPolicy() override;

    // The application's one policy (installed on the application object).
    static THintPolicy *Instance();

    bool ApplicationShowHint() const { return FApplicationShowHint; }
    void setApplicationShowHint(bool Value) { FApplicationShowHint = Value; }

    // A widget's own switch; setting it stops it from following its parent.
    static void setShowHint(QWidget *Widget, bool Value);
    // Back to following the parent's switch (the default).
    static void setParentShowHint(QWidget *Widget, bool Value);
    static bool ShowHint(const QWidget *Widget); // effective switch
    static bool ParentShowHint(const QWidget *Widget);

    // The hint for the pointer over Widget, or empty for none.
    QString HintFor(const QWidget *Widget) const;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    bool FApplicationShowHint = true;
};
