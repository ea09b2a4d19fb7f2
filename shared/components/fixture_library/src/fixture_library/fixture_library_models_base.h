#pragma once

#include <halcyte_objects/fixture_pack/fixture_pack_id.h>

#include <vector>

// What the fixture library asks of the item models over its data: they keep
// one content model per loaded pack and are reset when a change of the
// library begins and when it ends. The models read the library's data on
// demand, so these calls are all they learn of its changes. Owned by the
// library and used on its thread.
class FixtureLibraryModelsBase
{
public:
    virtual ~FixtureLibraryModelsBase() = default;

    // Forgets every per-pack model.
    virtual void clear() = 0;
    // Resets every model over the library's data.
    virtual void invalidateAll() = 0;
    // Replaces the per-pack models by one per id, in order.
    virtual void initialisePacks(std::vector<FixturePackId> const& ids) = 0;
    // A model for the pack; an existing one stays.
    virtual void addPack(FixturePackId const& id) = 0;
    // Drops the pack's model, when it has one.
    virtual void removePack(FixturePackId const& id) = 0;
    // The number of rows under the root of the model of the library's
    // fixture types (one per visible manufacturer).
    virtual int fixtureRowCount() const = 0;
};
