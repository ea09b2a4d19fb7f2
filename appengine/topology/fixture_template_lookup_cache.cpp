/*
 * Runs each distinct key through lookUpFixtureTemplate once and answers repeats from memory.
 */
#include "fixture_template_lookup_cache.h"

FixtureTemplateLookupCache::FixtureTemplateLookupCache(FixtureLibrary const* library)
    : m_library(library)
    , m_last(m_known.end())
{
}

std::optional<FixtureTemplateFacts> const& FixtureTemplateLookupCache::lookUp(FixTemplateKey const& key)
{
    if (m_last != m_known.end() && m_last->first == key)
        return m_last->second;
    auto found = m_known.find(key);
    // A key without a template is stored too, as an empty optional, so misses are not searched
    // again.
    if (found == m_known.end())
        found = m_known.emplace(key, lookUpFixtureTemplate(key, m_library)).first;
    m_last = found;
    return found->second;
}
