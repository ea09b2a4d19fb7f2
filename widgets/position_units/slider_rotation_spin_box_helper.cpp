/*
 * Keeps a slider and a rotation field on one angle, in whole degrees or in right angles. Input
 * from either control arrives at a handler, which adjusts the angle, sets the controls with their
 * signals blocked and emits one signal to the outside. setValue() goes the other way, from the
 * model to the controls, and emits nothing. The mode flag decides how an angle becomes a slider
 * position, so it has to change together with the slider's range.
 */
#include "slider_rotation_spin_box_helper.h"

#include "rotation_spin_box.h"

#include <gorvik_widgets/sliders/gorvik_slider.h>

#include <QSignalBlocker>

#include <cmath>

namespace {

constexpr int sliderRotationDegreeLimit = 180;
// Quarter-turn units of the slider in right-angle mode: 4 per 90 degrees.
constexpr int sliderRotationQuarterLimit = 8;

} // namespace

SliderRotationSpinBoxHelper::SliderRotationSpinBoxHelper(GorvikSlider* slider, RotationSpinBox* spinBox,
                                                         QObject* parent)
    : AbstractSliderSpinBoxHelper(slider, spinBox, parent)
    , m_slider(slider)
    , m_spinBox(spinBox)
{
    {
        QSignalBlocker const blocker(slider);
        slider->setRange(-sliderRotationDegreeLimit, sliderRotationDegreeLimit);
    }
    connect(slider, &QAbstractSlider::valueChanged, this, &SliderRotationSpinBoxHelper::handleSlider);
    connect(spinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &SliderRotationSpinBoxHelper::handleSpinBox);
    connect(spinBox, &RotationSpinBox::valueStepped, this, &SliderRotationSpinBoxHelper::handleSpinBoxStepped);
}

SliderRotationSpinBoxHelper::~SliderRotationSpinBoxHelper() = default;

int SliderRotationSpinBoxHelper::sliderPosition(double degrees) const
{
    // Truncates towards zero, since the slider holds whole numbers: 45.7 becomes 45 in degree
    // mode, and -90 becomes -4 in right-angle mode.
    return int(std::trunc(m_axisAligned ? degrees / 90.0 * 4.0 : degrees));
}

void SliderRotationSpinBoxHelper::setAxisAligned(bool on)
{
    if (on == m_axisAligned)
        return;
    // Set before the field is switched, because handleSpinBox() reads the flag when the field's
    // rounding arrives.
    m_axisAligned = on;
    {
        QSignalBlocker const blocker(m_slider);
        // Read before setRange(), which clamps the slider: 90 degrees would be cut to 8 units and
        // the angle lost. From the saved value it becomes 90 / 90 * 4 = 4.
        int const current = m_slider->value();
        if (on) {
            m_slider->setRange(-sliderRotationQuarterLimit, sliderRotationQuarterLimit);
            m_slider->setValue(quarterTurnUnits(current));
        } else {
            m_slider->setRange(-sliderRotationDegreeLimit, sliderRotationDegreeLimit);
            m_slider->setValue(current / 4 * 90);
        }
    }
    // Its rounding arrives at handleSpinBox, which moves the slider and
    // reports the new angle.
    m_spinBox->setAxisAligned(on);
}

void SliderRotationSpinBoxHelper::setPageStep(double step)
{
    m_spinBox->setSingleStep(step);
    m_slider->setSingleStep(int(step));
}

void SliderRotationSpinBoxHelper::setVisible(bool visible)
{
    m_slider->setVisible(visible);
    m_spinBox->setVisible(visible);
}

void SliderRotationSpinBoxHelper::setValue(int degrees)
{
    // One turn at most is added or taken off, so the input has to lie within -540 to 540. 270
    // becomes -90, while 180 and -180 stay as they are.
    if (degrees >= 181)
        degrees -= 360;
    else if (degrees < -180)
        degrees += 360;
    if (m_axisAligned) {
        // To the nearest right angle, halves away from zero, in integers.
        degrees = degrees > 0 ? (degrees + 45) / 2 / 45 * 90 : -((45 - degrees) / 2 / 45 * 90);
    }
    // The focus is checked for each control on its own, so the slider still follows the model
    // while an angle is being typed.
    if (!m_spinBox->hasFocus()) {
        QSignalBlocker const blocker(m_spinBox);
        m_spinBox->setValue(degrees);
    }
    if (!m_slider->hasFocus()) {
        QSignalBlocker const blocker(m_slider);
        m_slider->setValue(m_axisAligned ? quarterTurnUnits(degrees) : degrees);
    }
}

void SliderRotationSpinBoxHelper::clear()
{
    QSignalBlocker const blocker(m_spinBox);
    m_spinBox->QAbstractSpinBox::clear();
}

void SliderRotationSpinBoxHelper::handleSlider(int value)
{
    if (m_axisAligned) {
        // To the nearest multiple of 4 (a right angle), halves away from zero.
        value = value > 0 ? (value + 2) & ~3 : -((2 - value) & ~3);
    }
    {
        // Writes the snapped position back, so the handle jumps to a right angle: 3 units become
        // 4, and 1 becomes 0.
        QSignalBlocker const blocker(m_slider);
        m_slider->setValue(value);
    }
    if (m_axisAligned)
        value = value / 4 * 90;
    {
        QSignalBlocker const blocker(m_spinBox);
        m_spinBox->setValue(value);
    }
    emit valueChanged(value);
}

void SliderRotationSpinBoxHelper::handleSpinBox(double value)
{
    value = RotationSpinBox::wrapRotation(value);
    if (m_axisAligned)
        value = std::floor(value / 90.0) * 90.0;
    {
        QSignalBlocker const blocker(m_slider);
        m_slider->setValue(sliderPosition(value));
    }
    // The signal carries whole degrees, so a typed 12.7 is reported as 12; the field's own text is
    // not touched here.
    emit valueChanged(int(std::trunc(value)));
}

void SliderRotationSpinBoxHelper::handleSpinBoxStepped(int steps)
{
    double const value = RotationSpinBox::wrapRotation(m_spinBox->value() + steps);
    {
        QSignalBlocker const blocker(m_spinBox);
        m_spinBox->setValue(value);
    }
    {
        QSignalBlocker const blocker(m_slider);
        m_slider->setValue(sliderPosition(value));
    }
    // Reports the count rather than the angle; the blockers above keep the two writes from
    // emitting valueChanged() as well.
    emit valueStepped(steps);
}
