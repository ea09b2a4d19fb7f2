/*
 * Stores a factory for the adjustment panel; the engine's objects are looked up when the factory
 * runs, not when it is installed.
 */
#include "ivra_adjustment_panel_part.h"

#include "ivra_mode_adjustment_widget.h"

#include <widgets/main_widget/main_widget_parts.h>

#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/canvas_scene.h>
#include <appengine/processor_ui_core.h>

void installIvraAdjustmentPanelPart(MainWidgetParts& parts)
{
    parts.ivraModeAdjustmentWidget = [](HalcyteAppEngine& engine, QWidget* parent) -> MainWidgetPanel* {
        ProcessorUiCore* const core = engine.processorUiCore.get();
        // Without a core or a scene the panel is still made, with a null tool.
        CanvasScene* const scene = core ? core->canvasScene.get() : nullptr;
        return new IvraModeAdjustmentWidget(scene ? scene->getIvraModeTool() : nullptr, parent);
    };
}
