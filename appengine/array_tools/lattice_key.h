#pragma once

#include <QPointF>
#include <QSizeF>

namespace GridManipulation {

// The lattice an object lies on: objects of the same size and rotation whose
// positions, turned back by the rotation, differ by whole multiples of the
// size share one. The offset is the position's fraction of the size per axis,
// in [0, 1) and a multiple of 1/65536.
struct LatticeKey {
    QPointF offset;
    QSizeF size;
    double rotation = 0;

    // Exact and lexicographic on offset x, offset y, width, height, rotation.
    bool operator<(LatticeKey const& other) const;
    // Fuzzy, as Qt compares points, sizes and reals.
    bool operator==(LatticeKey const& other) const;
};

} // namespace GridManipulation
