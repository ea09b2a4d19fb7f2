/*
 * Registers a factory that makes the property editors panel over the engine's property widget
 * list.
 */
#include "property_editors_parts.h"

#include "property_editors_widget.h"

#include <appengine/halcyte_app_engine.h>
#include <appengine/processor_ui_core.h>
#include <widgets/main_widget/main_widget_parts.h>

void installPropertyEditorsParts(MainWidgetParts& parts)
{
    parts.propertyEditorsWidget = [](HalcyteAppEngine& engine, QWidget* parent) -> MainWidgetPanel* {
        ProcessorUiCore* const core = engine.processorUiCore.get();
        // Without a core or its list the factory returns null, so a caller must expect no panel.
        if (!core || !core->propertyWidgetList)
            return nullptr;
        return new PropertyEditorsWidget(*core->propertyWidgetList, parent);
    };
}
