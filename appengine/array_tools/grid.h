#pragma once

#include "lattice_point_order.h"

#include <QPoint>

#include <map>

namespace GridManipulation {

// A set of edge-connected cells of one lattice and the object in each; the
// origin is the smallest coordinate.
class Grid
{
public:
    using Cells = std::map<QPoint, unsigned int, LatticePointOrder>;

    // A grid of one cell, which is its origin.
    Grid(QPoint const& cell, unsigned int id);

    // Takes in the other grid's cells; a coordinate already present keeps
    // its object. The origin becomes the smaller of the two.
    void merge(Grid const& other);

    QPoint origin() const { return m_origin; }
    Cells const& cells() const { return m_cells; }

private:
    QPoint m_origin;
    Cells m_cells;
};

} // namespace GridManipulation
