#pragma once

#include <commands/archive_command.h>

#include <QByteArray>

// Removes the canvas background image; whether a background would be shown
// stays as it is. GUI thread.
class ClearCanvasBackgroundCommand : public ArchiveCommand
{
public:
    ClearCanvasBackgroundCommand();
    ~ClearCanvasBackgroundCommand() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    QByteArray m_imageData;
};
