/*
 * Fills two factory slots of the main widget's parts with functions that build the pipeline
 * widgets over the engine's property widget list.
 */
#include "pipeline_parts.h"

#include "pipeline_tile_group_widget.h"
#include "pipeline_widget.h"

#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/property_widget_list.h>
#include <appengine/processor_ui_core.h>
#include <widgets/main_widget/main_widget_parts.h>

namespace {

// Null when the engine has no UI core or the core has no list; both factories then return null.
PropertyWidgetList* enginePropertyWidgetList(HalcyteAppEngine& engine)
{
    return engine.processorUiCore ? engine.processorUiCore->propertyWidgetList.get() : nullptr;
}

} // namespace

void installPipelineParts(MainWidgetParts& parts)
{
    // Without the engine's list there is nothing to select through: the
    // piece is left out.
    parts.pipelineWidget = [](HalcyteAppEngine& engine, QWidget* parent) -> MainWidgetPanel* {
        // The list is looked up when the factory is called, so the engine's core need not exist
        // yet at installation. The widget gets a reference, so the list has to outlive it.
        PropertyWidgetList* const list = enginePropertyWidgetList(engine);
        return list ? new PipelineWidget(*list, parent) : nullptr;
    };
    parts.pipelineTileGroupWidget = [](HalcyteAppEngine& engine, QWidget* parent) -> MainWidgetPanel* {
        PropertyWidgetList* const list = enginePropertyWidgetList(engine);
        return list ? new PipelineTileGroupWidget(*list, parent) : nullptr;
    };
}
