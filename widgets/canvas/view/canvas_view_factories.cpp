/*
 * Fills factory slots with functions that build the canvas widgets, their controller and the
 * navigator scene on demand. The raw pointers belong to the Qt parent passed in, while the
 * navigator and its scene go to the caller as unique pointers.
 */
#include "canvas_view_factories.h"

#include "canvas_navigator.h"
#include "canvas_temperature_scale.h"
#include "halcyte_canvas_navigator_scene.h"
#include "halcyte_canvas_transform_controller.h"
#include "halcyte_canvas_view.h"

#include <widgets/main_widget/main_widget_parts.h>

#include <appengine/engine_part_factories.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/canvas_active_area.h>
#include <appengine/processor_ui_core.h>

void installCanvasViewParts(MainWidgetParts& parts)
{
    parts.canvasView = [](HalcyteAppEngine& engine, QWidget* parent) -> CanvasView* {
        return new HalcyteCanvasView(engine, parent);
    };
    // Built without a parent: CanvasViewPrivate::setNavigator gives it one later.
    parts.canvasNavigator = []() -> std::unique_ptr<QWidget> { return std::make_unique<CanvasNavigator>(); };
    parts.canvasTemperatureScale = [](QWidget* parent) -> QWidget* { return new CanvasTemperatureScale(parent); };
    parts.canvasTransformController = [](QObject* parent) -> CanvasTransformController* {
        return new HalcyteCanvasTransformController(parent);
    };
}

void installCanvasNavigatorSceneFactory(EnginePartFactories& factories)
{
    factories.canvasNavigatorScene = [](HalcyteAppEngine& engine) -> std::unique_ptr<CanvasNavigatorScene> {
        // Looked up at each call, so the slot can be filled before the engine has its core. Until
        // the active area exists the result is null.
        ProcessorUiCore* const core = engine.processorUiCore.get();
        if (!core || !core->canvasActiveArea)
            return nullptr;
        return std::make_unique<HalcyteCanvasNavigatorScene>(*core->canvasActiveArea);
    };
}
