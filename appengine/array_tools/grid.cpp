/*
 * Builds up a set of cells by merging, comparing only the two origins because each is its own
 * grid's smallest cell.
 */
#include "grid.h"

namespace GridManipulation {

Grid::Grid(QPoint const& cell, unsigned int id)
    : m_origin(cell)
{
    m_cells.emplace(cell, id);
}

void Grid::merge(Grid const& other)
{
    if (LatticePointOrder()(other.m_origin, m_origin))
        m_origin = other.m_origin;
    for (auto const& cell : other.m_cells)
        m_cells.insert(cell);
}

} // namespace GridManipulation
