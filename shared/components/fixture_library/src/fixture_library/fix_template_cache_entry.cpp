/*
 * Gives the cache entry value semantics over a template held by unique pointer, and carries the
 * entry through tagged streams. Copies go through clone(), while moves hand the pointer over and
 * leave the source without a template. save and load must keep the same order, pack id first and
 * template second.
 */
#include "fix_template_cache_entry.h"

#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/fixture_pack/fixture_pack_id.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tagged_value_stream.h>

namespace {

std::unique_ptr<FixtureTemplate> cloned(std::unique_ptr<FixtureTemplate> const& source)
{
    // An entry may hold no template, for instance after a move, and its copy then holds none
    // either.
    if (!source)
        return nullptr;
    return std::unique_ptr<FixtureTemplate>(static_cast<FixtureTemplate*>(source->clone()));
}

} // namespace

FixTemplateCacheEntry::FixTemplateCacheEntry() = default;

FixTemplateCacheEntry::FixTemplateCacheEntry(FixturePackId const& winningPackId,
    FixtureTemplate const& fixtureTemplate)
    : winningPackId(winningPackId)
    , fixtureTemplate(static_cast<FixtureTemplate*>(fixtureTemplate.clone()))
{
}

FixTemplateCacheEntry::FixTemplateCacheEntry(FixTemplateCacheEntry const& other)
    : winningPackId(other.winningPackId)
    , fixtureTemplate(cloned(other.fixtureTemplate))
{
}

FixTemplateCacheEntry::FixTemplateCacheEntry(FixTemplateCacheEntry&& other) noexcept = default;

FixTemplateCacheEntry& FixTemplateCacheEntry::operator=(FixTemplateCacheEntry const& other)
{
    if (this != &other) {
        // Cloned first, so that a failing clone leaves this entry as it was.
        std::unique_ptr<FixtureTemplate> copy = cloned(other.fixtureTemplate);
        winningPackId = other.winningPackId;
        fixtureTemplate = std::move(copy);
    }
    return *this;
}

FixTemplateCacheEntry& FixTemplateCacheEntry::operator=(FixTemplateCacheEntry&& other) noexcept = default;

// Defined here because deleting the template needs the complete FixtureTemplate, which the header
// only forward declares.
FixTemplateCacheEntry::~FixTemplateCacheEntry() = default;

void FixTemplateCacheEntry::save(OutStream& out) const
{
    writeTaggedValue(out, winningPackId);
    if (fixtureTemplate)
        writeTaggedValue(out, *fixtureTemplate);
    else
        writeTaggedValue(out, FixtureTemplate());
}

void FixTemplateCacheEntry::load(InStream& in)
{
    readTaggedValue(in, winningPackId);
    if (!fixtureTemplate)
        fixtureTemplate = std::make_unique<FixtureTemplate>();
    readTaggedValue(in, *fixtureTemplate);
}

void* createFixtureTemplateCache_FixTemplateCacheEntry()
{
    auto* entry = new FixTemplateCacheEntry;
    // The caller gets an untyped pointer and must cast it back to FixTemplateCacheEntry before
    // deleting it, or no destructor runs.
    entry->fixtureTemplate = std::make_unique<FixtureTemplate>();
    return entry;
}
