/*
 * Stores factory functions in the slots; no widget is made until a slot is called. The lambdas
 * capture nothing, so they do not depend on anything from this call staying alive. Each call makes
 * a new widget under the parent it is given, and Qt deletes it with that parent.
 */
#include "gravisk_main_widget_parts.h"

#include "gravisk_colour_properties_widget.h"
#include "gravisk_task_widget.h"
#include "gravisk_tool_bar.h"
#include "gravisk_widget.h"
#include "input_colour_space_properties_widget.h"
#include "output_colour_space_properties_widget.h"

#include <widgets/main_widget/main_widget_parts.h>

void installGraviskParts(MainWidgetParts& parts)
{
    parts.graviskWidget = [](HalcyteAppEngine&, QWidget* parent) -> MainWidgetPanel* {
        return new GraviskWidget(parent);
    };
    parts.graviskColourPropertiesWidget = [](HalcyteAppEngine&, QWidget* parent) -> MainWidgetPanel* {
        return new GraviskColourPropertiesWidget(parent);
    };
    parts.inputColourSpacePropertiesWidget = [](HalcyteAppEngine&, QWidget* parent) -> MainWidgetPanel* {
        return new InputColourSpacePropertiesWidget(parent);
    };
    parts.outputColourSpacePropertiesWidget = [](HalcyteAppEngine&, QWidget* parent) -> MainWidgetPanel* {
        return new OutputColourSpacePropertiesWidget(parent);
    };
    // Differs from the other slots: it takes the offline flag in place of the engine and returns a
    // plain widget, not a panel.
    parts.graviskToolBar = [](bool offline, QWidget* parent) -> QWidget* { return new GraviskToolBar(offline, parent); };
    parts.graviskTaskWidget = [](HalcyteAppEngine&, QWidget* parent) -> MainWidgetPanel* {
        return new GraviskTaskWidget(parent);
    };
}
