/*
 * Holds a single shared pointer to the installed source without owning it.
 */
#include <commands/groups/fixture_bounds_source.h>

namespace {
FixtureBoundsSource const* s_installedFixtureBoundsSource = nullptr;
}

FixtureBoundsSource::~FixtureBoundsSource()
{
    // Destroying a source that has since been replaced must not remove its successor.
    if (s_installedFixtureBoundsSource == this)
        s_installedFixtureBoundsSource = nullptr;
}

FixtureBoundsSource const* FixtureBoundsSource::installed()
{
    return s_installedFixtureBoundsSource;
}

void FixtureBoundsSource::install(FixtureBoundsSource const* source)
{
    s_installedFixtureBoundsSource = source;
}
