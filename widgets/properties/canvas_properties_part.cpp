/*
 * Plugs the canvas properties panel into the main widget's parts.
 */
#include "canvas_properties_part.h"

#include "canvas_properties_widget.h"

#include <widgets/main_widget/main_widget_parts.h>

void installCanvasPropertiesPart(MainWidgetParts& parts)
{
    // The panel needs no engine; setPlatformConfiguration supplies its data later.
    parts.canvasPropertiesWidget = [](HalcyteAppEngine&, QWidget* parent) -> MainWidgetPanel* {
        return new CanvasPropertiesWidget(parent);
    };
}
