#pragma once

#include <QPointF>
#include <QtGlobal>

// The shape of a fixture array as the canvas's array tool fills it in. Grids
// read the two counts as columns and rows and both spacings; circles read the
// first count as the fixture count and the radius; radial arrays read the
// counts as spokes and fixtures per spoke, the vertical spacing as the gap
// between fixtures along a spoke and the radius as the distance of the
// innermost fixture from the centre. Angles are in degrees.
struct FixtureArrayProperties {
    quint32 firstCount = 0;
    quint32 secondCount = 0;
    double horizontalSpacing = 0;
    double verticalSpacing = 0;
    // Added to every fixture's rotation.
    double fixtureRotation = 0;
    // The grid's rotation, or the start angle of a circle or radial array.
    double arrayRotation = 0;
    // The array tool's centre (x, y); the commands never read it.
    double toolValues[2] = {0, 0};
    // The first cell's origin of a grid, the centre of a circle or radial array.
    QPointF position;
    double radius = 0;
    // Wrap the new fixtures in a new group.
    bool createGroup = false;
    // Whether the project has room for the array's fixtures.
    bool valid = true;
    // Fixtures already proposed for association that count against the
    // project's capacity.
    qint32 pendingFixtures = 0;
};
