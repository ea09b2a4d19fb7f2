/*
 * Fills the factory slot with a function that makes the canvas scene, reading the command line at
 * each call; without an application object the BSP index stays off.
 */
#include "canvas_scene_factory.h"

#include "halcyte_canvas_scene.h"

#include <appengine/engine_part_factories.h>
#include <appengine/halcyte_app_engine.h>

#include <QCoreApplication>

void installCanvasSceneFactory(EnginePartFactories& factories)
{
    factories.canvasScene = [](HalcyteAppEngine& engine) -> std::unique_ptr<CanvasScene> {
        bool const bspIndex =
            QCoreApplication::instance() && HalcyteCanvasScene::bspIndexRequested(QCoreApplication::arguments());
        return std::make_unique<HalcyteCanvasScene>(engine, bspIndex);
    };
}
