/*
 * Changes one mode's flag inside the failover properties by swapping it with the flag the command
 * holds. Run and undo share that swap, so no separate old value is stored.
 */
#include <commands/live_controls/set_failover_mode_enabled_command.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/object_access.h>

#include <QObject>

SetFailoverModeEnabled::SetFailoverModeEnabled(FailoverMode mode, bool enabled)
    : ArchiveCommand([] { return QObject::tr("Set Failover Mode Enabled"); })
    , m_mode(mode)
    , m_enabled(enabled)
{
}

SetFailoverModeEnabled::~SetFailoverModeEnabled() = default;

bool SetFailoverModeEnabled::prepare()
{
    // Tested before the mode is used to look up a flag; archiveEdit does not test it again and
    // relies on this.
    if (std::size_t(m_mode) >= FailoverProperties::modeCount)
        return false;
    Archive::ConstObjectPtr<FailoverProperties> const failover(Archive::get(Halcyte::failoverPropertiesTag));
    return failover && failover->mode(m_mode) != m_enabled;
}

void SetFailoverModeEnabled::doArchiveEdit()
{
    archiveEdit();
}

void SetFailoverModeEnabled::undoArchiveEdit()
{
    archiveEdit();
}

void SetFailoverModeEnabled::archiveEdit()
{
    Archive::ObjectPtr<FailoverProperties> const failover =
        HalcyteOperations::detail::modify<FailoverProperties>(Halcyte::failoverPropertiesTag);
    // With false stored and true held, a run stores true and holds false; the undo swaps them
    // back.
    bool const old = failover->mode(m_mode);
    failover->setMode(m_mode, m_enabled);
    m_enabled = old;
}
