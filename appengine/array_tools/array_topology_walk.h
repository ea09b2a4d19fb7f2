#pragma once

#include <commands/creation/topology_iterator.h>
#include <halcyte_objects/data_model/array_topology.h>

// The walk over the cells of a grid, circle or radial array in the order its
// topology gives. A small copyable value: every step is constant time and
// allocates nothing, so the array tools can walk on every repaint.
// next() must be called once before the first cell is read.
class ArrayTopologyWalk final : public TopologyIterator
{
public:
    // A grid (columns, rows) or a radial array (spokes, rings).
    ArrayTopologyWalk(unsigned int first, unsigned int second, ArrayTopology topology);
    // A circle of `count` positions.
    ArrayTopologyWalk(unsigned int count, ArrayTopology topology);

    bool next() override;
    unsigned int x() const override;
    unsigned int y() const override;
    unsigned int index() const override;
    bool isJoinedToPrevious() const override;

private:
    // Moves to the next step below `limit`; false once the walk is past it.
    bool advanceStep(unsigned long long limit);
    bool xIsOuter() const;
    bool nextGrid();
    bool nextCircular();
    bool nextRadial();

    ArrayTopology m_topology;
    unsigned int m_first = 0;
    unsigned int m_second = 0;
    unsigned int m_innerCount = 0;
    unsigned int m_outerCount = 0;
    unsigned long long m_total = 0;
    long long m_step = -1;
    long long m_inner = -1;
    long long m_outer = -1;
    bool m_reverseInner = false;
    bool m_reverseOuter = false;
    bool m_columnMajor = false;
    bool m_snake = false;
    bool m_ringWise = false;
};
