#pragma once

#include "lattice_point_order.h"

#include <QPoint>

#include <map>
#include <memory>

namespace GridManipulation {

class Grid;

// The occupied coordinates of one lattice, each pointing at the grid that
// holds it; all coordinates of one grid share its pointer, so merging grids
// only re-points coordinates.
class Lattice
{
public:
    using GridsByOrigin = std::map<QPoint, std::shared_ptr<Grid>, LatticePointOrder>;

    // Stores a one-cell grid at p (replacing whatever p held), then merges
    // it with the grids of its four edge neighbours.
    void addNode(unsigned int id, QPoint const& p);
    // When q is occupied, p's grid takes in q's grid.
    void mergeGrids(QPoint const& p, QPoint const& q);
    // The distinct grids, by origin.
    GridsByOrigin getGridsByOrigin() const;

private:
    std::map<QPoint, std::shared_ptr<Grid>, LatticePointOrder> m_nodes;
};

} // namespace GridManipulation
