/*
 * Supplies walks over array cells that are listed up front: TestWalks writes out the cells in
 * visiting order and ListedWalk steps through them. A walk starts before its first cell, so next()
 * has to return true before a cell is read. Grid and radial cells are told apart by x and y,
 * circle cells by index alone.
 */
#pragma once

#include <commands/creation/topology_iterator.h>
#include <commands/creation/topology_iterator_source.h>

#include <cstddef>
#include <memory>
#include <vector>

// A walk over a list of cells made up front.
class ListedWalk : public TopologyIterator
{
public:
    struct Cell {
        unsigned int x = 0;
        unsigned int y = 0;
        unsigned int index = 0;
        bool joined = false;
    };

    explicit ListedWalk(std::vector<Cell> cells)
        : m_cells(std::move(cells))
    {
    }

    // The first call wraps the position from its largest value round to 0. Reading a cell before
    // that call, or after a false result, makes at() throw.
    bool next() override { return ++m_at < m_cells.size(); }
    unsigned int x() const override { return m_cells.at(m_at).x; }
    unsigned int y() const override { return m_cells.at(m_at).y; }
    unsigned int index() const override { return m_cells.at(m_at).index; }
    bool isJoinedToPrevious() const override { return m_cells.at(m_at).joined; }

private:
    std::vector<Cell> m_cells;
    std::size_t m_at = std::size_t(-1);
};

// The few walks the tests use: grids row by row (0 unjoined, 1 joined, 9 a
// joined snake), radial arrays spoke by spoke (20 unjoined, 21 joined) and
// circles (17 unjoined, 18 clockwise, 19 anticlockwise).
class TestWalks : public TopologyIteratorSource
{
public:
    // The counts are columns and rows for a grid, spokes and fixtures along each for a radial
    // array. If either is 0 the walk is empty.
    std::unique_ptr<TopologyIterator> iterator(unsigned int first, unsigned int second,
                                               ArrayTopology topology) const override
    {
        std::vector<ListedWalk::Cell> cells;
        // Relies on the radial topologies having the highest values.
        if (topology >= NoRadialTopology) {
            for (unsigned int spoke = 0; spoke < first; ++spoke) {
                for (unsigned int along = 0; along < second; ++along)
                    cells.push_back({spoke, along, 0, topology == InwardRadialTopology && !cells.empty()});
            }
        } else {
            for (unsigned int row = 0; row < second; ++row) {
                for (unsigned int k = 0; k < first; ++k) {
                    // Odd rows run backwards in a snake: with three columns, k = 0, 1, 2 gives x =
                    // 2, 1, 0.
                    bool const backwards = topology == SnakeLtrTtbTopology && row % 2 == 1;
                    // Only the very first cell lacks a predecessor, so a joined walk also links
                    // across the ends of rows.
                    cells.push_back({backwards ? first - 1 - k : k, row, 0,
                                     topology != NoGridTopology && !cells.empty()});
                }
            }
        }
        return std::make_unique<ListedWalk>(cells);
    }

    std::unique_ptr<TopologyIterator> iterator(unsigned int count, ArrayTopology topology) const override
    {
        std::vector<ListedWalk::Cell> cells;
        for (unsigned int i = 0; i < count; ++i) {
            // Anticlockwise, a count of 8 gives 0, 7, 6 and so on down to 1. The first cell is
            // handled apart, since count - 0 would be outside the circle.
            unsigned int const index = topology == AnticlockwiseCircleTopology && i > 0 ? count - i : i;
            cells.push_back({0, 0, index, topology != NoCircleTopology && i > 0});
        }
        return std::make_unique<ListedWalk>(cells);
    }
};
