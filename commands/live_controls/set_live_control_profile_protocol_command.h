#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/live_control/live_control_profile.h>

#include <archive/object_ptr.h>

// Sets the protocol the live controls arrive on, with the universe that goes
// with it (1 for sACN, 0 for any other); choosing no protocol also switches
// live control off. The first run edits the fields and keeps the profile
// version from before; every later run swaps whole versions. Each run brings
// the live values and the live-control tracker in step with the profile.
class SetLiveControlProfileProtocolCommand : public ArchiveCommand
{
public:
    explicit SetLiveControlProfileProtocolCommand(unsigned int protocol, QUndoCommand* parent = nullptr);
    ~SetLiveControlProfileProtocolCommand() override;

    // False, silently, when the protocol is the stored one or there is no
    // profile.
    bool prepare() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    unsigned int m_protocol;
    Archive::ConstObjectPtr<LiveControlProfile> m_version;
    // 2: the enabled flag stays; 0 or 1: the first run writes it and keeps
    // the flag it replaced here.
    int m_enabledRecord = 2;
};
