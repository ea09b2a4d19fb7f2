#pragma once

#include <commands/archive_command.h>

// Gives a stored frame another number in the frame-store directory. Refused
// silently when another frame holds the number, when the directory does not
// list the frame and for a number that is not finite. GUI thread.
class SetFrameUserNumber : public ArchiveCommand
{
public:
    SetFrameUserNumber(unsigned int frameId, double number);
    ~SetFrameUserNumber() override;

    bool prepare() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    double m_number;
    double m_previousNumber = 0;
    unsigned int m_frameId;
};
