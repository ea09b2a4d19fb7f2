/*
 * Changes the pixel pitch through an undo record that is passed to updateCanvasProperties for both
 * do and undo. Only the pitch is filled in, so the record carries no fixture or group positions.
 */
#include <commands/canvas/set_canvas_pixel_pitch_command.h>

#include <commands/operations/canvas_geometry_operations.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QObject>

SetCanvasPixelPitchCommand::SetCanvasPixelPitchCommand(double pixelPitch)
    : ArchiveCommand([] { return QObject::tr("Set Canvas Pixel Pitch"); })
{
    m_record.pixelPitch = pixelPitch;
}

SetCanvasPixelPitchCommand::~SetCanvasPixelPitchCommand() = default;

bool SetCanvasPixelPitchCommand::prepare()
{
    Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
    // The pitches are compared exactly, so even a tiny difference counts as a change.
    return canvas && canvas->pixelPitch != *m_record.pixelPitch;
}

void SetCanvasPixelPitchCommand::doArchiveEdit()
{
    HalcyteOperations::updateCanvasProperties(m_record);
}

void SetCanvasPixelPitchCommand::undoArchiveEdit()
{
    HalcyteOperations::updateCanvasProperties(m_record);
}
