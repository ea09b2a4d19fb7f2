/*
 * Keeps an integer slider and a position field on the same value and reports user changes to the
 * owner. Slider moves and typed values go out as valueChanged, steps as valueStepped. Whichever
 * side changes, the other is set with its signals blocked, or the two would answer each other. The
 * handlers share m_fraction, the part of a typed value between two multiples of m_unit, which
 * stepping preserves.
 */
#include "slider_position_spin_box_helper.h"

#include "position_spin_box.h"

#include <gorvik_widgets/sliders/gorvik_slider.h>

#include <QSignalBlocker>

#include <cmath>

namespace {

// Halves go away from zero.
double sliderPositionRoundHalfAway(double n)
{
    // 2.5 gives 3 and -2.5 gives -3; adding 0.5 on both sides of zero would turn -2.5 into -2.
    return n >= 0 ? std::trunc(n + 0.5) : std::trunc(n - 0.5);
}

// Fractions below this are floating-point noise on values of two decimals.
constexpr double sliderPositionTolerance = 0.009;

} // namespace

SliderPositionSpinBoxHelper::SliderPositionSpinBoxHelper(GorvikSlider* slider, PositionSpinBox* spinBox,
                                                         QObject* parent)
    : AbstractSliderSpinBoxHelper(slider, spinBox, parent)
    , m_slider(slider)
    , m_spinBox(spinBox)
{
    connect(slider, &QAbstractSlider::valueChanged, this, &SliderPositionSpinBoxHelper::handleSlider);
    connect(spinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &SliderPositionSpinBoxHelper::handleSpinBox);
    // The field only announces a step and leaves its value alone, so steps need a handler that
    // sets it.
    connect(spinBox, &PositionSpinBox::valueStepped, this, &SliderPositionSpinBoxHelper::handleSpinBoxStepped);
}

SliderPositionSpinBoxHelper::~SliderPositionSpinBoxHelper() = default;

void SliderPositionSpinBoxHelper::setRange(Range<int> const& sliderRange, Range<double> const& spinBoxRange)
{
    m_sliderRange = sliderRange;
    m_spinBoxRange = spinBoxRange;
    // Signals stay on here: a range that excludes the current value moves it, and the handlers
    // report that move.
    m_slider->setRange(sliderRange.minimum, sliderRange.maximum);
    m_spinBox->setRange(spinBoxRange.minimum, spinBoxRange.maximum);
}

void SliderPositionSpinBoxHelper::setPageStep(double step)
{
    m_spinBox->setSingleStep(step);
    // The slider takes whole steps only, so 2.5 becomes 2.
    m_slider->setSingleStep(int(step));
}

void SliderPositionSpinBoxHelper::setValue(double value)
{
    {
        // Unblocked, this would run handleSlider, which clears m_fraction and emits valueChanged
        // for a value that came from outside.
        QSignalBlocker const blocker(m_slider);
        m_slider->setValue(int(std::trunc(value)));
    }
    // A field being edited keeps its text; the slider has already followed.
    if (m_spinBox->hasFocus())
        return;
    QSignalBlocker const blocker(m_spinBox);
    m_spinBox->setValue(value);
}

void SliderPositionSpinBoxHelper::setValue(int)
{
}

void SliderPositionSpinBoxHelper::clear()
{
    QSignalBlocker const blocker(m_spinBox);
    m_spinBox->QAbstractSpinBox::clear();
}

void SliderPositionSpinBoxHelper::handleSlider(int value)
{
    // A slider position lies on the grid, so an earlier typed fraction no longer applies.
    m_fraction = 0;
    double const position = sliderPositionRoundHalfAway(value / m_unit) * m_unit;
    {
        QSignalBlocker const blocker(m_spinBox);
        m_spinBox->setValue(position);
    }
    emit valueChanged(position);
}

void SliderPositionSpinBoxHelper::handleSpinBox(double value)
{
    // floor keeps the fraction from 0 up to 1 for negative values too: with a unit of 1, -1.25
    // gives 0.75.
    m_fraction = value / m_unit - std::floor(value / m_unit);
    {
        QSignalBlocker const blocker(m_slider);
        m_slider->setValue(int(std::trunc(value)));
    }
    emit valueChanged(value);
}

void SliderPositionSpinBoxHelper::handleSpinBoxStepped(int steps)
{
    double const current = m_spinBox->value();
    double const fraction = current / m_unit - std::floor(current / m_unit);
    // A value on the grid keeps the fraction last typed only while it is the
    // same one (up to noise); otherwise the value's own fraction counts.
    if (fraction > sliderPositionTolerance)
        m_fraction = fraction;
    else if (std::abs(m_fraction - fraction) > sliderPositionTolerance)
        m_fraction = 0;
    // The fraction is taken off, the step is rounded on the grid, and the fraction is put back.
    // With unit and single step 1, one step up from 12.34 goes through 13 to 13.34.
    double const gridSteps = (current - m_fraction * m_unit + steps * m_spinBox->singleStep()) / m_unit;
    double const target = (sliderPositionRoundHalfAway(gridSteps) + m_fraction) * m_unit;
    // A step past either end is dropped whole, not clamped, and nothing is emitted.
    if (target < m_spinBox->minimum() || target > m_spinBox->maximum())
        return;
    {
        QSignalBlocker const blocker(m_spinBox);
        m_spinBox->setValue(target);
    }
    {
        QSignalBlocker const blocker(m_slider);
        // Read back from the field, which rounds the target to its own decimals.
        m_slider->setValue(int(std::trunc(m_spinBox->value())));
    }
    emit valueStepped(steps);
}
