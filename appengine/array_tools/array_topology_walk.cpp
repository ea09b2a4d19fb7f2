/*
 * Turns a step counter into cell coordinates, computing each cell directly from the step number.
 * next() chooses the grid, circle or radial rule by the topology's numeric range, and that rule
 * stores an inner (fast-changing) and an outer (slow-changing) coordinate. x() and y() map the
 * pair back to the array's axes. The flags set in the constructor depend on the enumeration's
 * numeric values, so renumbering it breaks the walk.
 */
#include "array_topology_walk.h"

#include <initializer_list>

namespace {

bool arrayTopologyWalkIn(ArrayTopology topology, std::initializer_list<int> values)
{
    for (int value : values)
        if (topology == value)
            return true;
    return false;
}

} // namespace

ArrayTopologyWalk::ArrayTopologyWalk(unsigned int first, unsigned int second, ArrayTopology topology)
    : m_topology(topology)
    , m_first(first)
    , m_second(second)
    , m_total(static_cast<unsigned long long>(first) * second)
    , m_reverseInner(arrayTopologyWalkIn(topology, {2, 4, 7, 8, 10, 12, 15, 16, 24}))
    , m_reverseOuter(arrayTopologyWalkIn(topology, {3, 4, 6, 8, 11, 12, 14, 16, 22}))
    , m_columnMajor(arrayTopologyWalkIn(topology, {5, 6, 7, 8, 13, 14, 15, 16}))
    , m_snake(Halcyte::isSnakeTopology(topology))
    , m_ringWise(arrayTopologyWalkIn(topology, {23, 24}))
{
    // Column-major grids run down the rows first, so the inner count is then the number of rows.
    m_innerCount = m_columnMajor ? second : first;
    m_outerCount = m_columnMajor ? first : second;
}

ArrayTopologyWalk::ArrayTopologyWalk(unsigned int count, ArrayTopology topology)
    : ArrayTopologyWalk(count, 1, topology)
{
}

bool ArrayTopologyWalk::next()
{
    if (m_topology < 0)
        return false;
    if (m_topology <= SnakeBttRtlTopology)
        return nextGrid();
    if (m_topology <= AnticlockwiseCircleTopology)
        return nextCircular();
    if (m_topology <= AnticlockwiseRingRadialTopology)
        return nextRadial();
    return false;
}

bool ArrayTopologyWalk::advanceStep(unsigned long long limit)
{
    // The sign test comes first because -1 cast to unsigned would pass for a finished walk. A
    // finished walk stays at the limit, so further calls keep returning false. A zero-sized array
    // stops here too, before any division by its counts.
    if (m_step >= 0 && static_cast<unsigned long long>(m_step) >= limit)
        return false;
    ++m_step;
    return static_cast<unsigned long long>(m_step) < limit;
}

bool ArrayTopologyWalk::nextGrid()
{
    if (!advanceStep(m_total))
        return false;
    auto const k = static_cast<unsigned long long>(m_step);
    unsigned long long i = k % m_innerCount;
    unsigned long long o = k / m_innerCount;
    bool const snakeTurn = m_snake && (o % 2 == 1);
    // Two reversals cancel out. A 3 x 2 row-major snake without reversal visits (0,0) (1,0) (2,0)
    // (2,1) (1,1) (0,1).
    if (snakeTurn != m_reverseInner)
        i = m_innerCount - 1 - i;
    if (m_reverseOuter)
        o = m_outerCount - 1 - o;
    m_inner = static_cast<long long>(i);
    m_outer = static_cast<long long>(o);
    return true;
}

bool ArrayTopologyWalk::nextCircular()
{
    if (!advanceStep(m_first))
        return false;
    auto const k = static_cast<unsigned long long>(m_step);
    // Eight positions anticlockwise give 0, 7, 6 ... 1; step 0 is kept apart because 8 - 0 would
    // be out of range.
    m_inner = (m_topology == AnticlockwiseCircleTopology && k != 0) ? static_cast<long long>(m_first - k)
                                                                     : static_cast<long long>(k);
    m_outer = 0;
    return true;
}

bool ArrayTopologyWalk::nextRadial()
{
    if (!advanceStep(m_total))
        return false;
    auto const k = static_cast<unsigned long long>(m_step);
    unsigned int const spokes = m_first;
    unsigned int const rings = m_second;
    if (m_ringWise) {
        unsigned long long spoke = k % spokes;
        // Four spokes give 0, 3, 2, 1 on every ring.
        if (m_topology == AnticlockwiseRingRadialTopology && spoke != 0)
            spoke = spokes - spoke;
        m_inner = static_cast<long long>(spoke);
        m_outer = static_cast<long long>(k / spokes);
    } else {
        unsigned long long ring = k % rings;
        if (m_topology == OutwardRadialTopology)
            ring = rings - 1 - ring;
        m_inner = static_cast<long long>(ring);
        m_outer = static_cast<long long>(k / rings);
    }
    return true;
}

bool ArrayTopologyWalk::xIsOuter() const
{
    // Grids keep (inner, outer) as (x, y) row-major and (y, x) column-major;
    // radial walks keep (spoke, ring) ring-wise and (ring, spoke) spoke-wise.
    return m_topology >= NoRadialTopology ? !m_ringWise : m_columnMajor;
}

unsigned int ArrayTopologyWalk::x() const
{
    return static_cast<unsigned int>(xIsOuter() ? m_outer : m_inner);
}

unsigned int ArrayTopologyWalk::y() const
{
    return static_cast<unsigned int>(xIsOuter() ? m_inner : m_outer);
}

unsigned int ArrayTopologyWalk::index() const
{
    return static_cast<unsigned int>(m_inner);
}

bool ArrayTopologyWalk::isJoinedToPrevious() const
{
    if (m_step < 0)
        return false;
    switch (m_topology) {
    case NoGridTopology:
    case NoCircleTopology:
    case NoRadialTopology:
        return false;
    case ClockwiseRingRadialTopology:
    case AnticlockwiseRingRadialTopology:
        // x() is the spoke here, so each ring starts unjoined at spoke 0.
        return x() != 0;
    default:
        return m_topology > 0 && m_topology <= AnticlockwiseRingRadialTopology && m_step != 0;
    }
}
