/*
 * Sets the upper value of one live control as an undoable swap. prepare checks that the control
 * exists; run and undo both call archiveEdit, which trades the command's value with the profile's.
 */
#include <commands/live_controls/set_live_control_maximum_command.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/live_control/live_control_profile.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>

#include <QObject>

SetLiveControlMaximumCommand::SetLiveControlMaximumCommand(unsigned int controlIndex, short value, QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Set Control Maximum"); }, parent)
    , m_index(controlIndex)
    , m_value(value)
{
}

SetLiveControlMaximumCommand::~SetLiveControlMaximumCommand() = default;

bool SetLiveControlMaximumCommand::prepare()
{
    Archive::ConstObjectPtr<LiveControlProfile> const profile(Archive::get(Halcyte::liveControlProfileTag));
    // With 4 controls, indexes 0 to 3 pass; a missing profile fails before its count is asked for.
    // The stored maximum is not compared, so an unchanged value passes too.
    return profile && m_index < profile->count();
}

void SetLiveControlMaximumCommand::doArchiveEdit()
{
    archiveEdit();
}

void SetLiveControlMaximumCommand::undoArchiveEdit()
{
    archiveEdit();
}

void SetLiveControlMaximumCommand::archiveEdit()
{
    auto const& tag = Halcyte::liveControlProfileTag;
    Archive::ObjectPtr<LiveControlProfile> const profile = HalcyteOperations::detail::modify<LiveControlProfile>(tag);
    // The profile of the command's own runs holds the control; any other is
    // a database that changed under the undo stack.
    if (m_index >= profile->count())
        throw Archive::archive_exception(Archive::FindError, tag.getObjId(), tag.getArrayId(), tag.getDbId());
    // With 100 stored and 80 requested, the run writes 80 and keeps 100; undo writes 100 and keeps
    // 80 for redo.
    qint16 const old = profile->maximum(m_index);
    profile->setMaximum(m_index, m_value);
    m_value = old;
}
