#pragma once

#include "root_node_configuration_corrections.h"

struct EnginePartFactories;

// Fills the engine's slot of the fixture topology corrections tool; the
// configurator asks the processor to configure root nodes.
void installTopologyCorrectionsFactory(EnginePartFactories& factories,
                                       RootNodeConfigurationCorrections::Configurator configurator);
