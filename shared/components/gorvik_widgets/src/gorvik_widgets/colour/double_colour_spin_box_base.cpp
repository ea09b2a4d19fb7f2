/*
 * Registers the component type with Qt, so that levelChanged can pass through queued connections.
 */
#include "double_colour_spin_box_base.h"

DoubleColourSpinBoxBase::DoubleColourSpinBoxBase(QWidget* parent) : QDoubleSpinBox(parent)
{
    qRegisterMetaType<ColourComponent::Component>("ColourComponent::Component");
}

DoubleColourSpinBoxBase::~DoubleColourSpinBoxBase() = default;
