#pragma once

struct EnginePartFactories;
struct MainWidgetParts;

// Fills the main widget's canvas slots: the canvas view, its navigator,
// temperature scale and transform controller.
void installCanvasViewParts(MainWidgetParts& parts);
// Fills the engine's navigator-scene slot, made over the engine's active area.
void installCanvasNavigatorSceneFactory(EnginePartFactories& factories);
