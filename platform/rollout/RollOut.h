#pragma once

#include <QWidget>

// A side panel that collapses to its button strip. The strip runs down the
// left edge with the caption written along it; a click anywhere on the
// roll-out outside its child panel toggles it. Toggling sets the roll-out's
// own width first, then raises OnCollapse or OnExpand, then hides or shows
// the child panel. Given a focus policy, it takes the focus, marks it on the
// strip, and Space or Enter toggle it.
class TRollOut final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Collapsed READ Collapsed WRITE setCollapsed)
    Q_PROPERTY(int AWidth READ AWidth WRITE setAWidth)
    Q_PROPERTY(int CWidth READ CWidth WRITE setCWidth)
    Q_PROPERTY(int ButtonWidth READ ButtonWidth WRITE setButtonWidth)
    Q_PROPERTY(QColor ButtonColor READ ButtonColor WRITE setButtonColor)
    Q_PROPERTY(QColor FrameTop READ FrameTop WRITE setFrameTop)

public:
    explicit TRollOut(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(TRollOut)

    QString Caption() const { return FCaption; }
    void setCaption(const QString &Value);
    bool Collapsed() const { return FCollapsed; }
    void setCollapsed(bool Value);
    int AWidth() const { return FAWidth; } // expanded width
    void setAWidth(int Value) { FAWidth = Value; }
    int CWidth() const { return FCWidth; } // collapsed width
    void setCWidth(int Value) { FCWidth = Value; }
    int ButtonWidth() const { return FButtonWidth; }
    void setButtonWidth(int Value);
    QColor ButtonColor() const { return FButtonColor; }
    void setButtonColor(const QColor &Value);
    QColor FrameTop() const { return FFrameTop; }
    void setFrameTop(const QColor &Value);

    // The panel that the roll-out shows and hides.
    QWidget *ChildPanel() const { return FChildPanel; }
    void setChildPanel(QWidget *Panel) { FChildPanel = Panel; }

signals:
    void OnCollapse(QObject *Sender);
    void OnExpand(QObject *Sender);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool OnChildPanel(QPointF Pos) const; // Pos in the roll-out's coordinates

    QString FCaption;
    bool FCollapsed = false;
    int FAWidth = 232;
    int FCWidth = 22;
    int FButtonWidth = 20;
    QColor FButtonColor = QColor(227, 227, 227);
    QColor FFrameTop = QColor(166, 202, 240);
    QWidget *FChildPanel = nullptr;
    bool FPressed = false;
};
