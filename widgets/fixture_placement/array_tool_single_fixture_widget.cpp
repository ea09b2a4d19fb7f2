/*
 * Couples the one rotation row of the form with the grid rotation of the model. User input goes
 * out through setGridRotation and offsetGridRotation, while values and flags come back through the
 * two update methods, which ignore other properties.
 */
#include "array_tool_single_fixture_widget.h"

#include "array_tool_form_parts.h"

#include <appengine/array_tools/halcyte_array_tool_property_model.h>
#include <widgets/position_units/slider_rotation_spin_box_helper.h>

#include <QLabel>

ArrayToolSingleFixtureWidget::ArrayToolSingleFixtureWidget(HalcyteArrayToolPropertyModel& model, QWidget* parent)
    : TranslatableWidget<AbstractArrayToolWidget, Ui::ArrayToolSingleFixtureWidget>(model, parent)
{
    // Has to come before the flags are applied below, since updatePropertyFlags uses m_rotation
    // without a test.
    m_rotation = ArrayToolFormParts::coupleRotation(this, rotationSlider, rotationDoubleSpinBox,
                                                    &AbstractArrayToolWidget::setGridRotation,
                                                    &AbstractArrayToolWidget::offsetGridRotation);
    connect(&model, &AbstractPropertyModel::flagsChanged, this, &ArrayToolSingleFixtureWidget::updatePropertyFlags);
    // The signal reports later changes only, so the present flags are applied once by hand.
    updatePropertyFlags(HalcyteArrayToolPropertyModel::GridRotationProperty,
                        model.flags(HalcyteArrayToolPropertyModel::GridRotationProperty));
}

ArrayToolSingleFixtureWidget::~ArrayToolSingleFixtureWidget() = default;

void ArrayToolSingleFixtureWidget::updatePropertyValue(int property, QVariant const& value)
{
    if (property == HalcyteArrayToolPropertyModel::GridRotationProperty)
        ArrayToolFormParts::showValue(m_rotation, value);
}

void ArrayToolSingleFixtureWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    if (property != HalcyteArrayToolPropertyModel::GridRotationProperty)
        return;
    bool const visible = flags.testFlag(AbstractPropertyModel::Visible);
    m_rotation->setVisible(visible);
    rotationLabel->setVisible(visible);
    // Set on each call, like the visibility, so a flag that is cleared again lifts its limit.
    m_rotation->setAxisAligned((flags & 0x1000) != 0);
}
