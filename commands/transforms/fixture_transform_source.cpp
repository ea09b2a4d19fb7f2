/*
 * Keeps one program-wide pointer to the current transform source, without owning it.
 */
#include <commands/transforms/fixture_transform_source.h>

namespace {
FixtureTransformSource const* installedFixtureTransformSource = nullptr;
}

FixtureTransformSource::~FixtureTransformSource()
{
    // A source that was already replaced must not remove its successor when it is destroyed.
    if (installedFixtureTransformSource == this)
        installedFixtureTransformSource = nullptr;
}

FixtureTransformSource const* FixtureTransformSource::installed()
{
    return installedFixtureTransformSource;
}

void FixtureTransformSource::install(FixtureTransformSource const* source)
{
    installedFixtureTransformSource = source;
}
