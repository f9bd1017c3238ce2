#pragma once

#include <QWidget>

// A vertical slider for one value in physical units: the name on top, the
// value in a lit display, a track with a pointer and a numbered scale on its
// right. The value moves in DigitalTo - DigitalFrom equal steps over
// [ValueFrom, ValueTo]; keys, a press in the track and dragging set it.
class TValueSlider final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(float Value READ Value WRITE setValue)
    Q_PROPERTY(float ValueFrom READ ValueFrom WRITE setValueFrom)
    Q_PROPERTY(float ValueTo READ ValueTo WRITE setValueTo)
    Q_PROPERTY(int DigitalFrom READ DigitalFrom WRITE setDigitalFrom)
    Q_PROPERTY(int DigitalTo READ DigitalTo WRITE setDigitalTo)
    Q_PROPERTY(QString Name1 READ Name1 WRITE setName1)
    Q_PROPERTY(QString ValueUnit READ ValueUnit WRITE setValueUnit)
    Q_PROPERTY(int ScaleSteps READ ScaleSteps WRITE setScaleSteps)
    Q_PROPERTY(int ScaleSubSteps READ ScaleSubSteps WRITE setScaleSubSteps)

public:
    explicit TValueSlider(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(TValueSlider)

    float Value() const { return FValue; }
    void setValue(float Value);
    float ValueFrom() const { return FValueFrom; }
    void setValueFrom(float Value);
    float ValueTo() const { return FValueTo; }
    void setValueTo(float Value);
    int DigitalFrom() const { return FDigitalFrom; }
    void setDigitalFrom(int Value);
    int DigitalTo() const { return FDigitalTo; }
    void setDigitalTo(int Value);
    QString Name1() const { return FName1; }
    void setName1(const QString &Value);
    QString ValueUnit() const { return FValueUnit; }
    void setValueUnit(const QString &Value);
    int ScaleSteps() const { return FScaleSteps; }
    void setScaleSteps(int Value);
    int ScaleSubSteps() const { return FScaleSubSteps; }
    void setScaleSubSteps(int Value);

    // The size of one step in value units.
    double StepSize() const;
    // The value as the display shows it ("##0.0").
    QString ValueText() const;
    // Where the track lies; its top is the highest value, its bottom the lowest.
    QRect TrackRect() const;

signals:
    void ValueChanged(float Value);

protected:
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    void StepBy(int Steps);
    void SetFromY(int Y);
    int ValueToY(double Value) const;

    float FValue = 0;
    float FValueFrom = 0;
    float FValueTo = 100;
    int FDigitalFrom = 0;
    int FDigitalTo = 400;
    QString FName1;
    QString FValueUnit;
    int FScaleSteps = 5;
    int FScaleSubSteps = 5;
    bool FDragging = false;
    int FWheel = 0; // wheel turn not yet a whole step, in eighths of a degree
};
