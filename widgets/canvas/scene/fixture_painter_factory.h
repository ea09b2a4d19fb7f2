#pragma once

struct EnginePartFactories;

// Fills the engine's fixture-painter slot with the canvas's fixture painter,
// made over the user-interface core's array tool model, association tool,
// state machine and property widget list, whichever of them exist.
void installFixturePainterFactory(EnginePartFactories& factories);
