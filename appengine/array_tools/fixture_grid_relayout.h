#pragma once

#include <commands/fixtures/fixture_grid_respacer.h>

// Gives the fixture-type change the new positions that keep the fixtures'
// grids evenly spaced, through the grid re-layout.
class FixtureGridRelayout final : public FixtureGridRespacer
{
public:
    std::map<unsigned, QPointF> newPositions(bitvector const& fixtureIds, QSizeF const& newSize) const override;
};
