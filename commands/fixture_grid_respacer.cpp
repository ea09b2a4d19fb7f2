/*
 * Keeps one global, non-owning pointer to the installed respacer; a respacer being destroyed
 * clears it only if it is still the installed one.
 */
#include "fixture_grid_respacer.h"

namespace {
FixtureGridRespacer const* installedGridRespacer = nullptr;
}

FixtureGridRespacer::~FixtureGridRespacer()
{
    if (installedGridRespacer == this)
        installedGridRespacer = nullptr;
}

FixtureGridRespacer const* FixtureGridRespacer::installed()
{
    return installedGridRespacer;
}

void FixtureGridRespacer::install(FixtureGridRespacer const* respacer)
{
    installedGridRespacer = respacer;
}
