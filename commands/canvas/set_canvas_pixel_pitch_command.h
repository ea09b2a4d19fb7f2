#pragma once

#include <commands/archive_command.h>
#include <commands/canvas/canvas_properties_undo_data.h>

// Sets the canvas's pixel pitch. On an interpolated canvas the background
// follows the pitch (scaled by new / old); fixtures and groups stay where
// they are. Refused when the pitch is unchanged. GUI thread.
class SetCanvasPixelPitchCommand : public ArchiveCommand
{
public:
    explicit SetCanvasPixelPitchCommand(double pixelPitch);
    ~SetCanvasPixelPitchCommand() override;

    bool prepare() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    CanvasPropertiesUndoData m_record;
};
