#pragma once

#include <fixture_library/fix_template_cache_entry.h>
#include <fixture_library/fixture_pack_info.h>
#include <fixture_library/internals/flat_fixture_mi_entry.h>
#include <fixture_library/manufacturers_cache.h>

#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <archive/object_base.h>

#include <map>
#include <vector>

// A complete copy of a processor's fixture library, published to its
// clients through the session database; clients only read it.
class SessionFixtureLibraryData : public Archive::ObjectBase
{
public:
    static unsigned int _getClassTag() { return 1000; }

    // Six items, not in member order: preferred packs, pack order, packs,
    // fixture entries, template cache, manufacturers. Every element is framed
    // by its class tag. Loading empties each member before reading it; a key
    // that repeats keeps the value read last.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    SessionFixtureLibraryData* clone() const override;

    std::map<FixturePack::Id, FixturePackInfo> packs;
    std::map<FixTemplateKey, FixturePack::Id> preferredPacks;
    std::vector<FixturePack::Id> packOrder;
    std::vector<FixtureLibraryDetail::FlatFixtureMiEntry> fixtureEntries;
    std::map<FixTemplateKey, FixTemplateCacheEntry> templateCache;
    ManufacturersCache manufacturers;
};

// The type registry's factory: an empty library, as a stored object.
void* createSessionFixtureLibraryData();
