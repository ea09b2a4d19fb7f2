#pragma once

#include <QColorSpace>
#include <QPointF>

namespace Gorvik {

// The chromaticities (x, y) that QColorSpace builds a space of primaries of
// its own from: its white point and its three primaries. A plain value.
struct ColourSpacePoints
{
    QPointF white;
    QPointF red;
    QPointF green;
    QPointF blue;
};

// The points from which QColorSpace builds again the primaries of a space
// whose primaries have no name (a PNG's cHRM, a matrix profile's columns),
// read from the profile the space holds or that Qt makes of it. False where
// the space has named primaries, or where no points build its primaries
// again (its columns do not add up to the white Qt adapts every space to);
// the space built from the points is checked against it. Any thread.
bool colourSpacePoints(QColorSpace const& space, ColourSpacePoints& points);

// The space of the points' primaries with the named transfer function (and
// gamma, for a gamma curve); invalid where the points are not a gamut Qt can
// build a space from: each a chromaticity (x and y within 0 to 1, y at
// least 0.00001, x + y at most 1), the primaries not on a line, and the
// white point not on an edge of them. Any thread.
QColorSpace colourSpaceFromPoints(ColourSpacePoints const& points, QColorSpace::TransferFunction transfer,
                                  float gamma);

} // namespace Gorvik
