/*
 * Keeps one shared pointer, null until setFixtureTopology is called, and hands it out without
 * owning it.
 */
#include <commands/operations/fixture_topology_access.h>

namespace HalcyteOperations {

namespace {
FixtureTopology const* installedTopology = nullptr;
}

void setFixtureTopology(FixtureTopology const* topology)
{
    installedTopology = topology;
}

FixtureTopology const* fixtureTopology()
{
    return installedTopology;
}

} // namespace HalcyteOperations
