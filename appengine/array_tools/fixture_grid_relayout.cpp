/*
 * Builds a new resizer for each call, so cached template sizes last for one call.
 */
#include "fixture_grid_relayout.h"

#include "fixture_grid_resizer.h"

std::map<unsigned, QPointF> FixtureGridRelayout::newPositions(bitvector const& fixtureIds, QSizeF const& newSize) const
{
    return GridManipulation::FixtureGridResizer(fixtureIds).getNewPositions(newSize);
}
