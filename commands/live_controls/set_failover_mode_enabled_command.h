#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/failover/failover_properties.h>

// Switches one of the automatic failover modes on or off.
class SetFailoverModeEnabled : public ArchiveCommand
{
public:
    SetFailoverModeEnabled(FailoverMode mode, bool enabled);
    ~SetFailoverModeEnabled() override;

    // False, silently, when the mode's flag is the stored one or the mode is
    // not one of the four.
    bool prepare() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    FailoverMode m_mode;
    bool m_enabled;
};
