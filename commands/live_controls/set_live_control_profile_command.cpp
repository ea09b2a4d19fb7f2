/*
 * Replaces the live-control profile's controls with those of a template, then fits the start
 * address and the enabled flag to them. The first run works the new profile out and later runs
 * exchange complete versions, so undo also restores the address and the flag. Both paths end by
 * synchronising the live values.
 */
#include <commands/live_controls/set_live_control_profile_command.h>
#include <commands/live_controls/live_control_profile_exchange_p.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/object_access.h>

#include <QObject>

#include <utility>

SetLiveControlProfileCommand::SetLiveControlProfileCommand(LiveControlProfileTemplate profileTemplate,
                                                           QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Set Control Profile"); }, parent)
    , m_template(std::move(profileTemplate))
{
}

SetLiveControlProfileCommand::~SetLiveControlProfileCommand() = default;

void SetLiveControlProfileCommand::doArchiveEdit()
{
    archiveEdit();
}

void SetLiveControlProfileCommand::undoArchiveEdit()
{
    archiveEdit();
}

void SetLiveControlProfileCommand::archiveEdit()
{
    if (state() == 0) {
        // Taken before modify, so that it refers to the profile as it was before the edit.
        m_version = Archive::ConstObjectPtr<LiveControlProfile>(Archive::get(Halcyte::liveControlProfileTag));
        Archive::ObjectPtr<LiveControlProfile> const profile =
            HalcyteOperations::detail::modify<LiveControlProfile>(Halcyte::liveControlProfileTag);
        *profile = m_template;
        // With a footprint of 20, a start address of 500 gives 520 and moves to 492, while 492
        // gives exactly 512 and stays. A footprint of 600 gives 0.
        unsigned int const footprint = m_template.footprint();
        // A template wider than a universe starts at the first channel rather
        // than wrapping the 16-bit address round.
        if (footprint + profile->startAddress > channelCount)
            profile->startAddress = quint16(footprint >= channelCount ? 0 : channelCount - footprint);
        if (m_template.count() == 0)
            profile->enabled = false;
    } else {
        // Redo comes here too: it brings back the edited version and does not apply the template
        // again.
        LiveControlProfileExchange::exchangeLiveControlProfile(m_version);
    }
    LiveControlProfileExchange::synchroniseLiveControlValues();
}
