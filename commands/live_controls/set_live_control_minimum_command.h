#pragma once

#include <commands/archive_command.h>

#include <QtGlobal>

// Sets the minimum value of one control of the live-control profile.
class SetLiveControlMinimumCommand : public ArchiveCommand
{
public:
    SetLiveControlMinimumCommand(unsigned int controlIndex, short value, QUndoCommand* parent = nullptr);
    ~SetLiveControlMinimumCommand() override;

    // False, silently, for a control index not below the profile's control
    // count. An unchanged value is still an undo step.
    bool prepare() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    unsigned int m_index;
    qint16 m_value;
};
