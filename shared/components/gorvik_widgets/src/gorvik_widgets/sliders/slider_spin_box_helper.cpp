/*
 * Keeps a slider and an integer spin box on the same value by linear mapping between two integer
 * ranges. Each handler writes only the other control, with its signals blocked, and then reports
 * the slider's value, so one change cannot bounce back and forth.
 */
#include "slider_spin_box_helper.h"

#include "gorvik_slider.h"

#include "gorvik_widgets/input/spin_box_entry_validator.h"

#include <QSignalBlocker>
#include <QSpinBox>

SliderSpinBoxHelper::SliderSpinBoxHelper(GorvikSlider* slider, QSpinBox* spinBox, QObject* parent)
    : AbstractSliderSpinBoxHelper(slider, spinBox, parent), m_slider(slider), m_spinBox(spinBox)
{
    // A number typed out of range is refused as a whole, not cut to one in range.
    SpinBoxEntryValidator::install(spinBox);
    connect(slider, &QAbstractSlider::valueChanged, this, &SliderSpinBoxHelper::handleSlider);
    connect(spinBox, qOverload<int>(&QSpinBox::valueChanged), this, &SliderSpinBoxHelper::handleSpinBox);
}

SliderSpinBoxHelper::~SliderSpinBoxHelper() = default;

// Half the divisor is added so that the division rounds to nearest: slider 0 to 3 against 0 to 100
// turns 2 into (200 + 1) / 3 = 67. The 64-bit operands keep the product of two wide ranges from
// overflowing int.
int SliderSpinBoxHelper::sliderToSpinBox(int v) const
{
    qint64 const a = m_sliderRange.minimum, b = m_sliderRange.maximum;
    qint64 const c = m_spinBoxRange.minimum, d = m_spinBoxRange.maximum;
    if (a >= b)
        return int(c);
    return int(c + ((v - a) * (d - c) + (b - a) / 2) / (b - a));
}

int SliderSpinBoxHelper::spinBoxToSlider(int v) const
{
    qint64 const a = m_sliderRange.minimum, b = m_sliderRange.maximum;
    qint64 const c = m_spinBoxRange.minimum, d = m_spinBoxRange.maximum;
    if (c >= d)
        return int(a);
    return int(a + ((v - c) * (b - a) + (d - c) / 2) / (d - c));
}

void SliderSpinBoxHelper::handleSlider(int value)
{
    {
        // Unblocked, a coarser spin box would pull the slider back: with 0 to 100 against 0 to 10,
        // 44 shows as 4, which maps to 40.
        QSignalBlocker const blocker(m_spinBox);
        m_spinBox->setValue(sliderToSpinBox(value));
    }
    emit valueChanged(value);
}

void SliderSpinBoxHelper::handleSpinBox(int value)
{
    int const s = spinBoxToSlider(value);
    {
        QSignalBlocker const blocker(m_slider);
        m_slider->setValue(s);
    }
    emit valueChanged(s);
}

void SliderSpinBoxHelper::setRange(Range<int> const& range)
{
    setRange(range, range);
}

void SliderSpinBoxHelper::setRange(Range<int> const& slider, Range<int> const& spinBox)
{
    if (slider == m_sliderRange && spinBox == m_spinBoxRange)
        return;
    if (slider != m_sliderRange) {
        m_sliderRange = slider;
        m_slider->setRange(slider.minimum, slider.maximum);
    }
    m_spinBoxRange = spinBox;
    QSignalBlocker const blocker(m_spinBox);
    m_spinBox->setRange(spinBox.minimum, spinBox.maximum);
    // Recomputed once both ranges are in place, as the slider may have reported a cut value while
    // the former spin-box range was still stored.
    m_spinBox->setValue(sliderToSpinBox(m_slider->value()));
}

void SliderSpinBoxHelper::setPageStep(int step)
{
    m_slider->setPageStep(spinBoxToSlider(step));
}

void SliderSpinBoxHelper::setValue(int value)
{
    m_slider->setValue(value);
    m_spinBox->setValue(sliderToSpinBox(value));
}

void SliderSpinBoxHelper::clear()
{
    {
        QSignalBlocker const blocker(m_spinBox);
        // This has to precede clear(), because setting a value writes the text again.
        m_spinBox->setValue(m_spinBoxRange.minimum);
        m_spinBox->clear();
    }
    QSignalBlocker const blocker(m_slider);
    m_slider->setValue(m_sliderRange.minimum);
    m_slider->clear();
}
