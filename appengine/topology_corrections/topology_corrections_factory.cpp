/*
 * Puts a lambda into the factories' slot that builds the corrections tool later, when it is called
 * with an engine.
 */
#include "topology_corrections_factory.h"

#include "halcyte_fixture_topology_corrections_tool.h"

#include <appengine/engine_part_factories.h>
#include <appengine/halcyte_app_engine.h>

#include <appengine/topology/fixture_topology.h>
#include <appengine/topology/panel_topology.h>

void installTopologyCorrectionsFactory(EnginePartFactories& factories,
                                       RootNodeConfigurationCorrections::Configurator configurator)
{
    // The configurator is captured by value, so the lambda does not depend on this function's
    // parameter after the return.
    factories.fixtureTopologyCorrectionsTool =
        [configurator](HalcyteAppEngine& engine) -> std::unique_ptr<FixtureTopologyCorrectionsTool> {
        // The tool is built from references to both topologies, so without either one the slot
        // yields null instead of a tool.
        if (!engine.fixtureTopology || !engine.panelTopology)
            return nullptr;
        auto tool = std::make_unique<HalcyteFixtureTopologyCorrectionsTool>(*engine.fixtureTopology,
                                                                            *engine.panelTopology);
        tool->getRootNodeConfigurationCorrections()->setConfigurator(configurator);
        return tool;
    };
}
