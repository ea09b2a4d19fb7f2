#pragma once

#include <commands/archive_command.h>
#include <commands/canvas/canvas_properties_undo_data.h>

// Turns pixel interpolation of the canvas on or off. The effective pitch
// (the pixel pitch when interpolated, else 1) changes with it, so fixtures,
// groups and the background are rescaled to stay in place physically.
// Refused when unchanged, and when turning it on in a project without
// fixture types. GUI thread.
class SetCanvasInterpolatedCommand : public ArchiveCommand
{
public:
    explicit SetCanvasInterpolatedCommand(bool interpolated);
    ~SetCanvasInterpolatedCommand() override;

    bool prepare() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    CanvasPropertiesUndoData m_record;
};
