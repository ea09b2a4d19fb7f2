#pragma once

#include <appengine/topology/fixture_type_lookup.h>

// The fixture topology's look-up of fixture templates through the shared
// editing operations: the template the fixture refers to (array 1, as the
// open edit context sees it, committed otherwise) names the key, and
// HalcyteOperations::getFixtureTemplate answers for the key, the project's
// template first, else the fixture library's. The engine hands it to the
// topology it makes. GUI thread.
class HalcyteFixtureTypeLookup : public FixtureTypeLookup
{
public:
    std::optional<FixtureTypeFacts> typeFacts(BaseFixture const& fixture) const override;
};
