/*
 * Prefers the stored interpolation flag to the canvas's own; a stored false also wins.
 */
#include <commands/canvas/canvas_properties_undo_data.h>

#include <halcyte_objects/canvas/canvas_properties.h>

bool CanvasPropertiesUndoData::willCanvasBeInterpolated(CanvasProperties const& canvas) const
{
    return interpolated ? *interpolated : canvas.interpolated;
}
