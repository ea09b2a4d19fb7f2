#pragma once

struct EnginePartFactories;

// Fills the engine's add-fixture slot with the add-fixture proxy model,
// made over the engine's panel topology and its interface core's fixture
// painter and state machine; without any of them the part stays absent.
void installAddFixtureProxyModelFactory(EnginePartFactories& factories);
