/*
 * Holds the two controls and enables or disables them together, leaving value conversion to
 * subclasses. Both pointers are used unchecked, so both controls must exist whenever setEnabled()
 * is called.
 */
#include "abstract_slider_spin_box_helper.h"

#include "gorvik_slider.h"

#include <QAbstractSpinBox>

AbstractSliderSpinBoxHelper::AbstractSliderSpinBoxHelper(GorvikSlider* slider, QAbstractSpinBox* spinBox,
                                                         QObject* parent)
    : QObject(parent), m_sliderControl(slider), m_spinBoxControl(spinBox)
{
}

AbstractSliderSpinBoxHelper::~AbstractSliderSpinBoxHelper() = default;

void AbstractSliderSpinBoxHelper::setEnabled(bool enabled)
{
    m_sliderControl->setEnabled(enabled);
    m_spinBoxControl->setEnabled(enabled);
}
