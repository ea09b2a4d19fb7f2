/*
 * Keeps a slider and a double spin box on the same value by linear mapping between their two
 * ranges. A change of either control ends in handleSpinBox, which rounds it, writes both controls
 * with their signals blocked and reports the slider's value. The stored ranges drive every
 * conversion, so setRange has to come before values are meaningful.
 */
#include "slider_double_spin_box_helper.h"

#include "gorvik_slider.h"

#include "gorvik_widgets/input/spin_box_entry_validator.h"

#include <QDoubleSpinBox>
#include <QSignalBlocker>

#include <cmath>

SliderDoubleSpinBoxHelper::SliderDoubleSpinBoxHelper(GorvikSlider* slider, QDoubleSpinBox* spinBox, QObject* parent)
    : AbstractSliderSpinBoxHelper(slider, spinBox, parent), m_slider(slider), m_spinBox(spinBox)
{
    // A number typed out of range is refused as a whole, not cut to one in range.
    SpinBoxEntryValidator::install(spinBox);
    connect(slider, &QAbstractSlider::valueChanged, this, &SliderDoubleSpinBoxHelper::handleSlider);
    connect(spinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &SliderDoubleSpinBoxHelper::handleSpinBox);
}

SliderDoubleSpinBoxHelper::~SliderDoubleSpinBoxHelper() = default;

double SliderDoubleSpinBoxHelper::sliderToSpinBox(int v) const
{
    double const a = m_sliderRange.minimum, b = m_sliderRange.maximum;
    double const c = m_spinBoxRange.minimum, d = m_spinBoxRange.maximum;
    if (a >= b)
        return c;
    return (v - a) * (d - c) / (b - a) + c;
}

// Adding half the span before truncating rounds to the nearest step: for 0 to 1000 against 0.0 to
// 1.0, 0.2506 gives trunc(251.1) = 251. An empty spin-box range yields the slider's minimum
// instead of a division by zero.
int SliderDoubleSpinBoxHelper::spinBoxToSlider(double x) const
{
    double const a = m_sliderRange.minimum, b = m_sliderRange.maximum;
    double const c = m_spinBoxRange.minimum;
    double const e = m_spinBoxRange.maximum - c;
    if (!(e > 0))
        return m_sliderRange.minimum;
    return int(a + std::trunc((0.5 * e + (b - a) * (x - c)) / e));
}

// Going through the spin-box side makes the slider follow the increment too: with 0.1 on that
// range, 249 becomes 0.249, then 0.2, and the slider lands on 200.
void SliderDoubleSpinBoxHelper::handleSlider(int value)
{
    handleSpinBox(sliderToSpinBox(value));
}

void SliderDoubleSpinBoxHelper::handleSpinBox(double x)
{
    if (m_increment != 1.0)
        x = std::round(x / m_increment) * m_increment;
    int const s = spinBoxToSlider(x);
    // Setting an unchanged value would still rewrite the text being typed.
    if (m_spinBox->value() != x) {
        QSignalBlocker const blocker(m_spinBox);
        m_spinBox->setValue(x);
    }
    {
        QSignalBlocker const blocker(m_slider);
        m_slider->setValue(s);
    }
    emit valueChanged(s);
}

void SliderDoubleSpinBoxHelper::setRange(Range<int> const& slider, Range<double> const& spinBox)
{
    if (slider == m_sliderRange && spinBox == m_spinBoxRange)
        return;
    if (slider != m_sliderRange) {
        // Stored first, because a slider value cut to the new range emits valueChanged at once and
        // handleSlider converts with this field.
        m_sliderRange = slider;
        m_slider->setRange(slider.minimum, slider.maximum);
    }
    m_spinBoxRange = spinBox;
    QSignalBlocker const blocker(m_spinBox);
    m_spinBox->setRange(spinBox.minimum, spinBox.maximum);
    m_spinBox->setValue(std::trunc(sliderToSpinBox(m_slider->value())));
}

void SliderDoubleSpinBoxHelper::setPageStep(double step)
{
    m_spinBox->setSingleStep(step);
    m_slider->setPageStep(spinBoxToSlider(step));
}

void SliderDoubleSpinBoxHelper::setIncrement(double increment)
{
    if (increment == m_increment)
        return;
    m_increment = increment;
    handleSpinBox(sliderToSpinBox(m_slider->value()));
}

void SliderDoubleSpinBoxHelper::setValue(int value)
{
    if (m_spinBox->hasFocus()) {
        // The slider's own change handling would rewrite the spin box's
        // text while the user types in it.
        QSignalBlocker const blocker(m_slider);
        m_slider->setValue(value);
        return;
    }
    m_slider->setValue(value);
    // Needed when the slider already stood at value and emitted nothing, for example after clear()
    // emptied the text.
    m_spinBox->setValue(sliderToSpinBox(value));
}

void SliderDoubleSpinBoxHelper::clear()
{
    {
        QSignalBlocker const blocker(m_spinBox);
        m_spinBox->setValue(m_spinBoxRange.minimum);
        m_spinBox->clear();
    }
    QSignalBlocker const blocker(m_slider);
    // The value is set before clearing, since any value change ends the slider's cleared state.
    m_slider->setValue(m_sliderRange.minimum);
    m_slider->clear();
}
