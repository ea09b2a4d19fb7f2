#pragma once

#include "fixture_type_lookup.h"

// Reads a fixture's template from the fixture-template array of the current
// project database, by the template id the fixture holds.
class ProjectFixtureTypeLookup : public FixtureTypeLookup
{
public:
    std::optional<FixtureTypeFacts> typeFacts(BaseFixture const& fixture) const override;
};
