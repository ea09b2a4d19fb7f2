#pragma once

#include <fixture_library/fix_and_pack_key.h>

#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

namespace FixtureLibraryDetail {

// One offering of a fixture type by a pack, as the fixture index holds it:
// the key, the offering pack and a copy of the pack's entry for the key.
struct FixtureSource {
    FixAndPackKey fixAndPackKey() const { return FixAndPackKey(key, packId); }

    FixTemplateKey key;
    FixturePack::Id packId;
    FixturePack::FixtureEntry fixtureEntry;
};

} // namespace FixtureLibraryDetail
