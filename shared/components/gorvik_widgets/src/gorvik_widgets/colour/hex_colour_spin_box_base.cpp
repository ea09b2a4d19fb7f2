/*
 * Registers the component type, which lets levelChanged pass through queued connections.
 */
#include "hex_colour_spin_box_base.h"

HexColourSpinBoxBase::HexColourSpinBoxBase(QWidget* parent) : HexSpinBox(parent)
{
    qRegisterMetaType<ColourComponent::Component>("ColourComponent::Component");
}

HexColourSpinBoxBase::~HexColourSpinBoxBase() = default;
