/*
 * Resets the five failover settings as one undo step. Run and undo both go through archiveEdit,
 * which branches on state(): in state 0 it saves the stored version and writes the defaults field
 * by field, and otherwise it exchanges the stored version with the saved one. As an exchange is
 * its own inverse, the same code serves undo and redo.
 */
#include <commands/live_controls/reset_failover_to_defaults_command.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/failover/failover_properties.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>

#include <QObject>

namespace {

// Compares against a freshly constructed object, so the defaults are defined in one place, the
// class itself. The fields here must match those written in archiveEdit: one missing here would
// let prepare refuse a reset that still had something to change.
bool resetFailoverHoldsDefaults(FailoverProperties const& failover)
{
    FailoverProperties const defaults;
    return failover.enabled == defaults.enabled && failover.role == defaults.role
        && failover.modes == defaults.modes && failover.partnerFailTimeout == defaults.partnerFailTimeout
        && failover.partnerVideoFailTimeout == defaults.partnerVideoFailTimeout;
}

} // namespace

ResetFailoverToDefaultsCommand::ResetFailoverToDefaultsCommand()
    : ArchiveCommand([] { return QObject::tr("Reset Failover Properties To Default"); })
{
}

ResetFailoverToDefaultsCommand::~ResetFailoverToDefaultsCommand() = default;

bool ResetFailoverToDefaultsCommand::prepare()
{
    Archive::ConstObjectPtr<FailoverProperties> const failover(Archive::get(Halcyte::failoverPropertiesTag));
    return failover && !resetFailoverHoldsDefaults(*failover);
}

void ResetFailoverToDefaultsCommand::doArchiveEdit()
{
    archiveEdit();
}

void ResetFailoverToDefaultsCommand::undoArchiveEdit()
{
    archiveEdit();
}

void ResetFailoverToDefaultsCommand::archiveEdit()
{
    auto const& tag = Halcyte::failoverPropertiesTag;
    if (state() == 0) {
        // Taken before modify and the writes below, so that undo gets back the settings from
        // before the reset.
        m_version = Archive::ConstObjectPtr<FailoverProperties>(Archive::get(tag));
        Archive::ObjectPtr<FailoverProperties> const failover =
            HalcyteOperations::detail::modify<FailoverProperties>(tag);
        FailoverProperties const defaults;
        failover->enabled = defaults.enabled;
        failover->role = defaults.role;
        failover->modes = defaults.modes;
        failover->partnerFailTimeout = defaults.partnerFailTimeout;
        failover->partnerVideoFailTimeout = defaults.partnerVideoFailTimeout;
        return;
    }
    Archive::ConstObjectPtr<FailoverProperties> const current(Archive::get(tag));
    if (!current)
        throw Archive::archive_exception(Archive::FindError, tag.getObjId(), tag.getArrayId(), tag.getDbId());
    Archive::replaceObject(tag.getArrayId(), tag.getObjId(), current.getSequenceNum(),
                           Archive::ConstObjectPtr<Archive::ObjectBase>(m_version), tag.getDbId());
    // Keeps the version just replaced for the next run: after an undo this is the one with the
    // defaults, which redo puts back.
    m_version = current;
}
