/*
 * Changes the protocol of the live-control profile and, when the choice is no protocol, switches
 * an enabled profile off. prepare decides through m_enabledRecord whether the first run touches
 * the flag. That run keeps the earlier profile version, and undo and redo exchange versions
 * instead of editing fields.
 */
#include <commands/live_controls/set_live_control_profile_protocol_command.h>
#include <commands/live_controls/live_control_profile_exchange_p.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/object_access.h>

#include <QObject>

SetLiveControlProfileProtocolCommand::SetLiveControlProfileProtocolCommand(unsigned int protocol,
                                                                           QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Set Control Protocol"); }, parent)
    , m_protocol(protocol)
{
}

SetLiveControlProfileProtocolCommand::~SetLiveControlProfileProtocolCommand() = default;

bool SetLiveControlProfileProtocolCommand::prepare()
{
    Archive::ConstObjectPtr<LiveControlProfile> const profile(Archive::get(Halcyte::liveControlProfileTag));
    if (!profile)
        return false;
    // The record stays 2 for a real protocol or an already disabled profile, and the first run
    // then leaves the flag alone.
    if (m_protocol == LiveControlProfile::NoProtocol && profile->enabled)
        m_enabledRecord = 0;
    return profile->protocol != m_protocol;
}

void SetLiveControlProfileProtocolCommand::doArchiveEdit()
{
    archiveEdit();
}

void SetLiveControlProfileProtocolCommand::undoArchiveEdit()
{
    archiveEdit();
}

void SetLiveControlProfileProtocolCommand::archiveEdit()
{
    if (state() == 0) {
        // Fetched ahead of modify, because undo needs the version without the new protocol.
        m_version = Archive::ConstObjectPtr<LiveControlProfile>(Archive::get(Halcyte::liveControlProfileTag));
        Archive::ObjectPtr<LiveControlProfile> const profile =
            HalcyteOperations::detail::modify<LiveControlProfile>(Halcyte::liveControlProfileTag);
        profile->setProtocol(m_protocol);
        if (m_enabledRecord != 2) {
            // For an enabled profile losing its protocol the record is 0: the flag becomes false
            // and the record 1. Later runs do not read the record, since the flag travels inside
            // the exchanged version.
            bool const old = profile->enabled;
            profile->enabled = m_enabledRecord == 1;
            m_enabledRecord = old ? 1 : 0;
        }
    } else {
        LiveControlProfileExchange::exchangeLiveControlProfile(m_version);
    }
    // Needed after either branch, as both can change the protocol and the flag.
    LiveControlProfileExchange::synchroniseLiveControlValues();
}
