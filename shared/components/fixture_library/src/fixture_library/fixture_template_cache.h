#pragma once

#include "fix_template_cache_entry.h"

#include <halcyte_objects/fixture_template/platform_key.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

class FixAndPackKey;
class FixturePack;
class FixtureTemplate;
enum class CardType : int;
enum class ScopeType : int;

// The one template of each fixture type that the program uses: the template
// of the type's winning pack, loaded from that pack once and kept until the
// winner changes. Owned by value by its fixture library, which keeps it in
// step with the packs and answers every question about a fixture type from
// it. No lock; used on the library's thread.
class FixtureTemplateCache
{
public:
    using FixTemplateCacheEntry = ::FixTemplateCacheEntry;
    using Entries = std::map<FixTemplateKey, FixTemplateCacheEntry>;

    // Templates are read from packs with this scope.
    explicit FixtureTemplateCache(ScopeType scope);

    void clear();
    // Inserts a copy of entry when the key has none; an existing entry stays
    // as it is, and the result's flag is false.
    std::pair<Entries::iterator, bool> addEntry(FixTemplateKey const& key, FixTemplateCacheEntry const& entry);
    // Brings the key's entry in step with one pack that holds it: creates a
    // default entry for an unknown key; a losing pack changes nothing else;
    // a winning pack's template is loaded unless the entry already holds it.
    // The result is the fixture's name, as the pack gives it, when the pack
    // could not deliver the template; the entry then keeps the pack's id and
    // a default template.
    std::optional<QString> syncFixFromPack(FixAndPackKey const& fixAndPack, FixturePack const& pack, bool isWinning);
    // Releases the template of the key's entry and resets its pack id, when
    // the entry's template came from the given pack.
    void removeFixFromPack(FixAndPackKey const& fixAndPack);
    // Erases the entries whose key satisfies the predicate. An empty
    // predicate throws std::bad_function_call.
    void removeFixturesThatMatch(std::function<bool(FixTemplateKey)> const& predicate);
    // Gives the data-distribution unit's key its built-in template when the
    // key has no entry.
    void checkAddQuibTemplate();

    // Null without an entry or template, and for the maker's own device
    // types other than the data-distribution unit, which have no template.
    // Valid until the entry is next changed.
    FixtureTemplate const* getFixtureTemplate(FixTemplateKey const& key) const;
    bool isWinningPackId(FixAndPackKey const& fixAndPack) const;
    std::optional<PlatformKey> fixtureKeyToPlatformKey(FixTemplateKey const& key) const;
    std::optional<QString> fixtureKeyToName(FixTemplateKey const& key) const;
    // Whether a fixture type runs on a platform whose receiver card is
    // `cardType`: on a factory platform the template's card type must be the
    // platform's (a Z7 template also runs on a Z7+ card); otherwise a Z7+
    // card runs anything and other cards need the template's exact platform.
    bool fixtureKeySupportsPlatform(FixTemplateKey const& key, PlatformKey const& platform, CardType cardType) const;
    // The root-node types that list the key as a sub-device.
    std::set<FixTemplateKey> getRootNodesForSubDevice(FixTemplateKey const& key) const;
    // Every entry's key and pack, through the debug output.
    void printContents() const;

    // The built-in template of the data-distribution unit.
    static FixtureTemplate makeQuibTemplate();

    ScopeType scope() const { return m_scope; }
    Entries const& entries() const { return m_entries; }

private:
    FixtureTemplate const* entryTemplate(FixTemplateKey const& key) const;

    ScopeType m_scope;
    Entries m_entries;
};
