/*
 * Stores a callable that builds a new tool on each call and gives the caller ownership; the
 * topology is tested first because it is then dereferenced.
 */
#include "edit_topology_tool_factory.h"

#include "halcyte_edit_topology_tool.h"

#include <appengine/engine_part_factories.h>
#include <appengine/halcyte_app_engine.h>

#include <appengine/topology/fixture_topology.h>

void installEditTopologyToolFactory(EnginePartFactories& factories)
{
    factories.editTopologyTool = [](HalcyteAppEngine& engine) -> std::unique_ptr<EditTopologyTool> {
        if (!engine.fixtureTopology)
            return nullptr;
        return std::make_unique<HalcyteEditTopologyTool>(*engine.fixtureTopology);
    };
}
