#pragma once

#include <inert_canvas_active_area.h>

#include <halcyte_objects/canvas/canvas_properties.h>

#include <QRect>
#include <QSize>

// The canvas active area with a real geometry over a canvas of the given
// size, where the area follows the rectangle a test sets; the project's
// changes are not followed.
class TestActiveArea : public InertCanvasActiveArea
{
public:
    explicit TestActiveArea(QSize const& canvas = QSize(1920, 1080))
    {
        CanvasProperties properties;
        properties.capacity.size = canvas;
        area.refreshCanvasProperties(properties);
    }

    // In canvas pixels.
    void setRect(QRect const& rect) { area.setRect(rect); }
};
