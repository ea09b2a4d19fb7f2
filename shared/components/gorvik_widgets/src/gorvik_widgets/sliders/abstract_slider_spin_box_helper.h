#pragma once

#include <QObject>

class GorvikSlider;
class QAbstractSpinBox;

// Keeps a GorvikSlider and a spin box beside it showing one value: converts
// between the slider's integer range and the spin box's range, avoids signal
// loops by blocking the control being set, and reports every change the user
// makes in either control once, in slider units. Neither control is owned.
// GUI thread only.
class AbstractSliderSpinBoxHelper : public QObject
{
    Q_OBJECT

public:
    AbstractSliderSpinBoxHelper(GorvikSlider* slider, QAbstractSpinBox* spinBox, QObject* parent = nullptr);
    ~AbstractSliderSpinBoxHelper() override;

public slots:
    // A value in slider units.
    virtual void setValue(int value) = 0;
    // Both controls show no value; nothing is emitted.
    virtual void clear() = 0;
    void setEnabled(bool enabled);

signals:
    void valueChanged(int absoluteValue);

private:
    GorvikSlider* m_sliderControl;
    QAbstractSpinBox* m_spinBoxControl;
};
