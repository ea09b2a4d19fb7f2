/*
 * Keeps the cached stacking state of one stack group and tells listeners when it changes. Opening
 * a project reads two archive objects, later change signals deliver the same objects, and both
 * paths end in the same two refresh methods, which compare, store and emit. A request to share the
 * group is not cached: it runs a command, and the flag moves when a refresh brings the new
 * properties.
 */
#include "stacking_property_model.h"

#include "stacking_meta_types.h"

#include <commands/live_controls/set_stack_group_enabled_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/stacking/stacking_member_state.h>
#include <halcyte_objects/stacking/stacking_properties.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <memory>

void registerStackingMetaTypes()
{
    // The initialiser of a function-local static runs once, so each model's constructor can call
    // this and later calls cost nothing.
    static bool const registered = [] {
        qRegisterMetaType<StackGroup>("StackGroup");
        qRegisterMetaType<StackingMode>("StackingMode");
        return true;
    }();
    Q_UNUSED(registered)
}

StackingPropertyModel::StackingPropertyModel(StackGroup group, QObject* parent)
    : AbstractPropertyModel(parent)
    , m_group(group)
{
    registerStackingMetaTypes();
}

StackingPropertyModel::~StackingPropertyModel() = default;

QVariant StackingPropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case StackGroupProperty:
        return QVariant::fromValue(m_group);
    case StackingModeProperty:
        return QVariant::fromValue(m_mode);
    case StackingEnabledProperty:
        return m_stackingEnabled;
    case StackingActiveProperty:
        return m_stackingActive;
    default:
        return QVariant();
    }
}

bool StackingPropertyModel::setValue(int propertyId, QVariant const& value)
{
    // Group, mode and active state cannot be set here: their ids, like unknown ones, give false.
    if (propertyId == StackingEnabledProperty)
        return setStackingEnabled(value.toBool());
    return false;
}

void StackingPropertyModel::onProjectOpened()
{
    Archive::ConstObjectPtr<StackingProperties> const properties(Archive::get(Halcyte::stackingPropertiesTag));
    if (properties)
        refreshStackingProperties(*properties);
    Archive::ConstObjectPtr<StackingMemberState> const state(Archive::get(Halcyte::stackingMemberStateTag));
    if (state)
        refreshStackingMemberState(*state);
}

void StackingPropertyModel::onStackingPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    // A null new object or one of another type casts to null, and the cached values then stay as
    // they are.
    if (auto const* properties = dynamic_cast<StackingProperties const*>(signal.newObject.object()))
        refreshStackingProperties(*properties);
}

void StackingPropertyModel::onStackingMemberStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* state = dynamic_cast<StackingMemberState const*>(signal.newObject.object()))
        refreshStackingMemberState(*state);
}

bool StackingPropertyModel::setStackingEnabled(bool enabled)
{
    return ArchiveCommand::execute(std::make_unique<SetStackGroupEnabledCommand>(m_group, enabled));
}

void StackingPropertyModel::refreshStackingProperties(StackingProperties const& properties)
{
    // The cache is written before the signal, so a listener that calls value() reads the new mode.
    if (properties.stackingMode != m_mode) {
        m_mode = properties.stackingMode;
        emitValueChanged(StackingModeProperty);
    }
    bool const enabled = properties.stackingEnabled(m_group);
    if (enabled != m_stackingEnabled) {
        m_stackingEnabled = enabled;
        emitValueChanged(StackingEnabledProperty);
    }
}

void StackingPropertyModel::refreshStackingMemberState(StackingMemberState const& state)
{
    bool const active = state.stackingActive(m_group);
    if (active == m_stackingActive)
        return;
    m_stackingActive = active;
    emitValueChanged(StackingActiveProperty);
}

bool StackingPropertyModel::isStackingActiveMember() const
{
    // Both parts are needed: an active stack whose mode is Leader gives false, as does a Member
    // whose group is not stacked.
    return m_stackingActive && m_mode == StackingMode::Member;
}
