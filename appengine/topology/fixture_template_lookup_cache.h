#pragma once

#include "fixture_template_lookup.h"

#include <map>
#include <optional>

class FixtureLibrary;

// The template lookups of one pass over the discovered panels, remembered by
// key: the templates do not change within the pass, and most panels share a
// handful of types. Lives as long as the pass; GUI thread.
class FixtureTemplateLookupCache
{
public:
    // `library` may be null; not owned.
    explicit FixtureTemplateLookupCache(FixtureLibrary const* library);

    // What lookUpFixtureTemplate gives the key; valid while the cache lives.
    std::optional<FixtureTemplateFacts> const& lookUp(FixTemplateKey const& key);

private:
    FixtureLibrary const* m_library;
    std::map<FixTemplateKey, std::optional<FixtureTemplateFacts>> m_known;
    // The last key asked for: runs of panels of one type skip the map.
    std::map<FixTemplateKey, std::optional<FixtureTemplateFacts>>::const_iterator m_last;
};
