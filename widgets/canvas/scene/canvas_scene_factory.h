#pragma once

struct EnginePartFactories;

// Fills the engine's canvas-scene slot with the canvas scene, made over the
// engine once its user-interface core exists.
void installCanvasSceneFactory(EnginePartFactories& factories);
