#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_profile_template.h>

#include <archive/object_ptr.h>

// Gives the project's live-control profile a template's controls, each bound
// to nothing. The start address moves down when the controls would reach
// past channel 512, and a template without controls switches live control
// off. The first run edits the profile and keeps the version from before;
// every later run swaps whole versions. Each run brings the live values and
// the live-control tracker in step with the profile.
class SetLiveControlProfileCommand : public ArchiveCommand
{
public:
    static constexpr unsigned int channelCount = 512;

    explicit SetLiveControlProfileCommand(LiveControlProfileTemplate profileTemplate, QUndoCommand* parent = nullptr);
    ~SetLiveControlProfileCommand() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    LiveControlProfileTemplate m_template;
    Archive::ConstObjectPtr<LiveControlProfile> m_version;
};
