#pragma once

class FixtureTopology;

namespace HalcyteOperations {

// The project's fixture link graph that fixture removal asks for incoming
// links; the application object installs the engine's instance (null
// removes it, and then no incoming link is found). GUI thread.
void setFixtureTopology(FixtureTopology const* topology);
FixtureTopology const* fixtureTopology();

} // namespace HalcyteOperations
