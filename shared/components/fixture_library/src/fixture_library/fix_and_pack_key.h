#pragma once

#include <halcyte_objects/fixture_pack/fixture_pack_id.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QtGlobal>

// One fixture type as supplied by one pack. Ordered by fixture key and then
// by the pack's current priority in the installed pack order (highest
// first, packs outside the order last), so that within one fixture type the
// winning-by-order pack comes first. The ordering follows the live pack
// order: a container ordered by these keys must be rebuilt whenever the
// pack order changes. Two keys of one fixture type whose packs share a
// priority (both outside the order) are equivalent under < but unequal
// under ==. A plain value, used on the GUI thread.
class FixAndPackKey
{
public:
    FixAndPackKey() = default;
    FixAndPackKey(FixTemplateKey const& key, FixturePackId const& packId)
        : manufacturerId(key.manufacturerId)
        , familyId(key.familyId)
        , productId(key.productId)
        , packId(packId)
    {
    }

    FixTemplateKey key() const { return FixTemplateKey(manufacturerId, familyId, productId); }

    bool operator<(FixAndPackKey const& other) const;
    bool operator==(FixAndPackKey const& other) const;
    bool operator!=(FixAndPackKey const& other) const { return !(*this == other); }

    quint16 manufacturerId = 0xFFFF;
    quint8 familyId = 0xFF;
    quint8 productId = 0xFF;
    FixturePackId packId;
};
