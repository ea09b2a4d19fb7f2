/*
 * Flips the sharing flag of one stack group as an undoable edit. prepare accepts only a Leader
 * whose stored flag differs from the held one; after that, redo and undo run the same exchange.
 */
#include <commands/live_controls/set_stack_group_enabled_command.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/stacking/stacking_properties.h>

#include <archive/object_access.h>

#include <QObject>

SetStackGroupEnabledCommand::SetStackGroupEnabledCommand(StackGroup group, bool enabled, QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Set Stack Group Enabled"); }, parent)
    , m_group(group)
    , m_enabled(enabled)
{
}

SetStackGroupEnabledCommand::~SetStackGroupEnabledCommand() = default;

bool SetStackGroupEnabledCommand::prepare()
{
    Archive::ConstObjectPtr<StackingProperties> const stacking(Archive::get(Halcyte::stackingPropertiesTag));
    return stacking && stacking->stackingMode == StackingMode::Leader
        && stacking->stackingEnabled(m_group) != m_enabled;
}

void SetStackGroupEnabledCommand::doArchiveEdit()
{
    archiveEdit();
}

void SetStackGroupEnabledCommand::undoArchiveEdit()
{
    archiveEdit();
}

void SetStackGroupEnabledCommand::archiveEdit()
{
    Archive::ObjectPtr<StackingProperties> const stacking =
        HalcyteOperations::detail::modify<StackingProperties>(Halcyte::stackingPropertiesTag);
    // Read before the write, since m_enabled must end up with the replaced flag. With false stored
    // and true held, the first run stores true and holds false; the undo stores false and holds
    // true again.
    bool const old = stacking->stackingEnabled(m_group);
    stacking->setStackingEnabled(m_group, m_enabled);
    m_enabled = old;
}
