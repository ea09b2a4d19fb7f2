/*
 * Reduces two model properties, the stacked state and the role, to one boolean and hands it to the
 * virtual updateStackingActiveState(). A single property change arrives with its new value, which
 * is combined with the other property read from the model. A rebinding brings no value, so both
 * properties are then read from the model.
 */
#include "stacking_property_widget.h"

#include <models/stages/stacking_meta_types.h>
#include <models/stages/stacking_property_model.h>

StackingPropertyWidget::StackingPropertyWidget(QWidget* parent)
    : AbstractPropertyWidget(parent)
{
}

StackingPropertyWidget::~StackingPropertyWidget() = default;

void StackingPropertyWidget::updatePropertyValue(int property, QVariant const& value)
{
    bool activeMember = false;
    switch (property) {
    case StackingPropertyModel::StackingActiveProperty:
        activeMember = value.toBool() && isStackingMember();
        break;
    case StackingPropertyModel::StackingModeProperty:
        activeMember = stackingModeOf(value) == StackingMode::Member && isStackingActive();
        break;
    default:
        // Other properties leave before the call below, so they cannot report a false state.
        return;
    }
    updateStackingActiveState(activeMember);
}

void StackingPropertyWidget::onPropertyModelChange()
{
    refreshStackingActiveState();
}

bool StackingPropertyWidget::isStackingActive() const
{
    return readModelValue<bool>(StackingPropertyModel::StackingActiveProperty, false);
}

bool StackingPropertyWidget::isStackingMember() const
{
    return readModelValue<StackingMode>(StackingPropertyModel::StackingModeProperty, StackingMode::Disabled) == StackingMode::Member;
}

StackGroup StackingPropertyWidget::stackGroup() const
{
    return readModelValue<StackGroup>(StackingPropertyModel::StackGroupProperty, StackGroup(10));
}

void StackingPropertyWidget::refreshStackingActiveState()
{
    updateStackingActiveState(isStackingMember() && isStackingActive());
}

void StackingPropertyWidget::updateStackingActiveState(bool activeMember)
{
    // The base ignores the state; a subclass overrides this to show it.
    Q_UNUSED(activeMember)
}

StackingMode StackingPropertyWidget::stackingModeOf(QVariant const& value)
{
    if (value.userType() == qMetaTypeId<StackingMode>())
        return value.value<StackingMode>();
    // convert() changes the variant in place, so it works on a copy of the const argument.
    QVariant converted = value;
    if (!converted.convert(qMetaTypeId<StackingMode>()))
        return StackingMode::Disabled;
    return converted.value<StackingMode>();
}
