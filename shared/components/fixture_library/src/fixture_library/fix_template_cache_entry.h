#pragma once

#include <halcyte_objects/fixture_pack/fixture_pack_id.h>

#include <memory>

class FixtureTemplate;
class InStream;
class OutStream;

// One entry of the fixture template cache, known to the rest of the system
// as FixtureTemplateCache::FixTemplateCacheEntry: the template of a fixture
// type and the pack it was loaded from. Owns its template, which may be
// absent; copies clone it. Carried to remote clients inside the library's
// session object. Used on the thread of its library.
class FixTemplateCacheEntry
{
public:
    FixTemplateCacheEntry();
    // An entry holding its own copy of `fixtureTemplate`.
    FixTemplateCacheEntry(FixturePackId const& winningPackId, FixtureTemplate const& fixtureTemplate);
    FixTemplateCacheEntry(FixTemplateCacheEntry const& other);
    FixTemplateCacheEntry(FixTemplateCacheEntry&& other) noexcept;
    FixTemplateCacheEntry& operator=(FixTemplateCacheEntry const& other);
    FixTemplateCacheEntry& operator=(FixTemplateCacheEntry&& other) noexcept;
    ~FixTemplateCacheEntry();

    static unsigned int _getClassTag() { return 1014; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // The pack id and the template, each framed by its class tag. An entry
    // without a template is written with a default one, so that what is read
    // back is the entry a released template is given before its next use.
    void save(OutStream& out) const;
    // Reads into the entry's template, giving it a fresh one when it has
    // none. Throws std::runtime_error on a damaged or truncated stream.
    void load(InStream& in);

    FixturePackId winningPackId;
    std::unique_ptr<FixtureTemplate> fixtureTemplate;
};

// The session archive's factory: a new entry, owned by the caller, that
// already holds a default template for its load to read into.
void* createFixtureTemplateCache_FixTemplateCacheEntry();
