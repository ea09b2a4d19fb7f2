/*
 * Sets the lower value of one live control by exchange: m_value holds the requested minimum before
 * a run and the replaced one after it. That is why run and undo can share archiveEdit without
 * asking which of them is under way.
 */
#include <commands/live_controls/set_live_control_minimum_command.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/live_control/live_control_profile.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>

#include <QObject>

SetLiveControlMinimumCommand::SetLiveControlMinimumCommand(unsigned int controlIndex, short value, QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Set Control Minimum"); }, parent)
    , m_index(controlIndex)
    , m_value(value)
{
}

SetLiveControlMinimumCommand::~SetLiveControlMinimumCommand() = default;

bool SetLiveControlMinimumCommand::prepare()
{
    // Opened for reading here; the edit fetches the profile again, so no pointer is held between
    // prepare and the runs.
    Archive::ConstObjectPtr<LiveControlProfile> const profile(Archive::get(Halcyte::liveControlProfileTag));
    return profile && m_index < profile->count();
}

void SetLiveControlMinimumCommand::doArchiveEdit()
{
    archiveEdit();
}

void SetLiveControlMinimumCommand::undoArchiveEdit()
{
    archiveEdit();
}

void SetLiveControlMinimumCommand::archiveEdit()
{
    auto const& tag = Halcyte::liveControlProfileTag;
    Archive::ObjectPtr<LiveControlProfile> const profile = HalcyteOperations::detail::modify<LiveControlProfile>(tag);
    // The profile of the command's own runs holds the control; any other is
    // a database that changed under the undo stack.
    if (m_index >= profile->count())
        throw Archive::archive_exception(Archive::FindError, tag.getObjId(), tag.getArrayId(), tag.getDbId());
    // Has to be read before setMinimum overwrites it. With 0 stored and 10 requested, the run
    // writes 10 and keeps 0, and undo reverses that.
    qint16 const old = profile->minimum(m_index);
    profile->setMinimum(m_index, m_value);
    m_value = old;
}
