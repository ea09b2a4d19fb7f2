#pragma once

#include <QPoint>

namespace GridManipulation {

// Lattice coordinates order by x, then by y: the smaller coordinate is the
// leftmost column's topmost cell in the unrotated lattice frame.
struct LatticePointOrder {
    bool operator()(QPoint const& a, QPoint const& b) const
    {
        return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y();
    }
};

} // namespace GridManipulation
