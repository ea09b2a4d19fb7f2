/*
 * Keeps touching cells in one shared grid as nodes arrive in any order: adding (1, 0) between (0,
 * 0) and (2, 0) leaves a single grid of three cells.
 */
#include "lattice.h"

#include "grid.h"

namespace GridManipulation {

void Lattice::addNode(unsigned int id, QPoint const& p)
{
    m_nodes[p] = std::make_shared<Grid>(p, id);
    mergeGrids(p, QPoint(p.x() - 1, p.y()));
    mergeGrids(p, QPoint(p.x(), p.y() - 1));
    mergeGrids(p, QPoint(p.x() + 1, p.y()));
    mergeGrids(p, QPoint(p.x(), p.y() + 1));
}

void Lattice::mergeGrids(QPoint const& p, QPoint const& q)
{
    auto const found = m_nodes.find(q);
    if (found == m_nodes.end())
        return;
    // Both pointers are copies, since re-pointing the last node would otherwise free the source
    // while its cells are being walked.
    std::shared_ptr<Grid> const target = m_nodes.at(p);
    std::shared_ptr<Grid> const source = found->second;
    if (source == target)
        return;
    target->merge(*source);
    for (auto const& cell : source->cells()) {
        auto const node = m_nodes.find(cell.first);
        if (node != m_nodes.end() && node->second == source)
            node->second = target;
    }
}

Lattice::GridsByOrigin Lattice::getGridsByOrigin() const
{
    GridsByOrigin grids;
    for (auto const& node : m_nodes)
        grids.emplace(node.second->origin(), node.second);
    return grids;
}

} // namespace GridManipulation
