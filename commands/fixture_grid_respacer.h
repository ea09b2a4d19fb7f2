#pragma once

#include <gorvik_core/bitvector_fwd.h>

#include <QPointF>

#include <map>

class QSizeF;

// Where a change of fixture type gets the positions that keep the grids the
// fixtures form evenly spaced once every fixture has the new size: the
// canvas's grid tools implement this and install themselves for as long as
// they exist. Without one, fixtures keep their positions. GUI thread only.
class FixtureGridRespacer
{
public:
    virtual ~FixtureGridRespacer();

    // Fixture id to the position it must take, for the fixtures that move;
    // `newSize` is the new type's size in pixel columns and rows.
    virtual std::map<unsigned, QPointF> newPositions(bitvector const& fixtureIds, QSizeF const& newSize) const = 0;

    // The installed respacer, null when none is.
    static FixtureGridRespacer const* installed();
    // Null removes the installed respacer.
    static void install(FixtureGridRespacer const* respacer);
};
