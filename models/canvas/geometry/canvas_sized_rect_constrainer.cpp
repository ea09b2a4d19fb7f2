/*
 * Copies the canvas size out of the canvas properties, when a project opens and on each change
 * signal, and announces new constraints.
 */
#include "canvas_sized_rect_constrainer.h"

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

CanvasSizedRectConstrainer::CanvasSizedRectConstrainer(QObject* parent)
    : RectConstrainer(parent)
{
}

CanvasSizedRectConstrainer::~CanvasSizedRectConstrainer() = default;

void CanvasSizedRectConstrainer::onProjectOpened()
{
    // A project without canvas properties keeps the size from before and sends no signal.
    Archive::ConstObjectPtr<CanvasProperties> const properties = Archive::get(Halcyte::canvasPropertiesTag);
    if (properties)
        refreshCanvasProperties(*properties);
}

void CanvasSizedRectConstrainer::refreshCanvasProperties(CanvasProperties const& properties)
{
    m_canvasSize = properties.capacity.size;
    emit constraintsChanged();
}

void CanvasSizedRectConstrainer::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    // The cast gives null for an object of another type, and the size then stays.
    if (auto const* properties = dynamic_cast<CanvasProperties const*>(signal.newObject.object()))
        refreshCanvasProperties(*properties);
}
