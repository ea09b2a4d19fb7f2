#pragma once

struct EnginePartFactories;

// Fills the engine's edit-topology slot with the canvas's edit-topology
// tool, made over the engine's fixture topology; without a topology the
// slot makes nothing.
void installEditTopologyToolFactory(EnginePartFactories& factories);
