#pragma once

#include <commands/archive_command.h>

// Switches the colour curves on or off; refused when already so.
class SetColourCurvesEnabledCommand : public ArchiveCommand
{
public:
    explicit SetColourCurvesEnabledCommand(bool enabled);

    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();

    bool m_enabled;
};
