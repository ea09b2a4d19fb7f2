#pragma once

struct EnginePartFactories;

// Fills the engine's association-tool slot with the canvas's association
// tool, made over the user-interface core's array tool model, highlight tool
// and state machine and the engine's panel topology; without any of them the
// slot makes nothing.
void installAssociationToolFactory(EnginePartFactories& factories);
