#pragma once

#include <commands/archive_command.h>

#include <QByteArray>

// Sets the canvas background image, given as the bytes of an encoded image
// or taken from the video snapshot the user asked for. A background set on a
// canvas without one becomes visible; a replaced one keeps its visibility.
// The snapshot state is cleared on the first run only. Refused when there
// are no bytes. GUI thread.
class SetCanvasBackgroundCommand : public ArchiveCommand
{
public:
    // Takes the answered canvas-background snapshot, if there is one.
    SetCanvasBackgroundCommand();
    explicit SetCanvasBackgroundCommand(QByteArray const& imageData);
    ~SetCanvasBackgroundCommand() override;

    bool prepare() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    QByteArray m_imageData;
    bool m_backgroundVisible = true;
    bool m_resetSnapshot = false;
};
