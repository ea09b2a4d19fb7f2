#pragma once

#include <halcyte_objects/fixture_pack/fixture_pack_id.h>

class FixturePack;
class FixTemplateKey;

// What the device image cache needs of the library that owns it: the loaded
// packs by id and the pack that wins a fixture key.
class DeviceImagePackSource
{
public:
    // Null for a pack that is not loaded.
    virtual FixturePack const* getPack(FixturePackId const& id) const = 0;
    // The null id when no pack wins the key (always so for the maker's own keys).
    virtual FixturePackId getWinningPackId(FixTemplateKey const& key) const = 0;

protected:
    ~DeviceImagePackSource() = default;
};
