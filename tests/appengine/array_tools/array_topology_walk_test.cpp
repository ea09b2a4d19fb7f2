/*
 * Checks the order in which a topology visits the cells of an array and which neighbours it joins.
 * walkCells() turns a walk into short texts, so that each row of the table can state a whole walk
 * at a glance. The second test takes iterators from the walk source and expects the same orders
 * through that interface.
 */
#include <appengine/array_tools/array_topology_walk.h>
#include <appengine/array_tools/array_topology_walk_source.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ArrayTopologyWalkTestCases {

// A visited cell as "x,y" (grids, radial arrays) or "i" (circles), with a
// leading "+" when the cell is joined to the one before it.
std::vector<std::string> walkCells(ArrayTopologyWalk walk, bool circle)
{
    // walk is a copy, so the caller's own walk has not moved and can be run to its end afterwards.
    std::vector<std::string> cells;
    while (walk.next()) {
        std::string cell = walk.isJoinedToPrevious() ? "+" : "";
        cell += circle ? std::to_string(walk.index())
                       : std::to_string(walk.x()) + "," + std::to_string(walk.y());
        cells.push_back(cell);
        // Cuts off a walk that does not finish; the surplus cells then fail the comparison instead
        // of hanging the test.
        if (cells.size() > 100)
            break;
    }
    return cells;
}

struct WalkCase {
    char const* name;
    unsigned int first;
    unsigned int second; // 0 with circle: the one-count form
    bool circle;
    // A plain int, so that rows can hold values outside the known topologies, such as 25 or -1,
    // which must give an empty walk.
    int topology;
    std::vector<std::string> cells;
};

TEST(ArrayTopologyWalkTest, WalksAndJoinsFollowTheTopology)
{
    // Cells are "column,row", or "spoke,ring" for radial arrays. The first cell has no "+", as
    // nothing precedes it. For "snake ltr btt" on 3 x 2 the walk runs right along row 1 and back
    // along row 0. Clockwise rings restart at "0,1" without a "+", because separate rings are not
    // joined.
    WalkCase const cases[] = {
        {"rows ltr ttb", 3, 2, false, 1, {"0,0", "+1,0", "+2,0", "+0,1", "+1,1", "+2,1"}},
        {"no topology", 3, 2, false, 0, {"0,0", "1,0", "2,0", "0,1", "1,1", "2,1"}},
        {"rows rtl btt", 3, 2, false, 4, {"2,1", "+1,1", "+0,1", "+2,0", "+1,0", "+0,0"}},
        {"snake rtl ttb", 3, 2, false, 10, {"2,0", "+1,0", "+0,0", "+0,1", "+1,1", "+2,1"}},
        {"snake ltr btt", 3, 2, false, 11, {"0,1", "+1,1", "+2,1", "+2,0", "+1,0", "+0,0"}},
        {"columns ttb rtl", 3, 2, false, 6, {"2,0", "+2,1", "+1,0", "+1,1", "+0,0", "+0,1"}},
        {"columns btt ltr", 3, 2, false, 7, {"0,1", "+0,0", "+1,1", "+1,0", "+2,1", "+2,0"}},
        {"snake btt rtl", 3, 2, false, 16, {"2,1", "+2,0", "+1,0", "+1,1", "+0,1", "+0,0"}},
        {"snake ttb ltr", 3, 2, false, 13, {"0,0", "+0,1", "+1,1", "+1,0", "+2,0", "+2,1"}},
        {"circle none", 4, 0, true, 17, {"0", "1", "2", "3"}},
        {"circle clockwise", 4, 0, true, 18, {"0", "+1", "+2", "+3"}},
        {"circle anticlockwise", 4, 0, true, 19, {"0", "+3", "+2", "+1"}},
        {"radial none", 3, 2, false, 20, {"0,0", "0,1", "1,0", "1,1", "2,0", "2,1"}},
        {"radial in", 3, 2, false, 21, {"0,0", "+0,1", "+1,0", "+1,1", "+2,0", "+2,1"}},
        {"radial out", 3, 2, false, 22, {"0,1", "+0,0", "+1,1", "+1,0", "+2,1", "+2,0"}},
        {"radial clockwise rings", 3, 2, false, 23, {"0,0", "+1,0", "+2,0", "0,1", "+1,1", "+2,1"}},
        {"radial anticlockwise rings", 3, 2, false, 24, {"0,0", "+2,0", "+1,0", "0,1", "+2,1", "+1,1"}},
        {"single cell", 1, 1, false, 9, {"0,0"}},
        {"zero columns", 0, 2, false, 1, {}},
        {"zero rows", 3, 0, false, 5, {}},
        {"zero positions", 0, 0, true, 18, {}},
        {"zero spokes", 0, 2, false, 21, {}},
        {"zero rings", 3, 0, false, 23, {}},
        {"value 25", 3, 2, false, 25, {}},
        {"value 1000", 4, 0, true, 1000, {}},
        {"negative value", 3, 2, false, -1, {}},
    };
    for (WalkCase const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const topology = static_cast<ArrayTopology>(c.topology);
        ArrayTopologyWalk walk = c.circle ? ArrayTopologyWalk(c.first, topology)
                                          : ArrayTopologyWalk(c.first, c.second, topology);
        EXPECT_EQ(walkCells(walk, c.circle), c.cells);

        // Once finished, the walk stays finished.
        while (walk.next()) {
        }
        // Asked twice, since an iterator that wraps round might refuse once and then start over.
        EXPECT_FALSE(walk.next());
        EXPECT_FALSE(walk.next());
    }
}

TEST(ArrayTopologyWalkTest, SourceGivesTheSameWalksToTheCommands)
{
    ArrayTopologyWalkSource source;
    std::unique_ptr<TopologyIterator> grid = source.iterator(2, 2, SnakeLtrTtbTopology);
    std::vector<std::pair<unsigned, unsigned>> cells;
    while (grid->next())
        cells.emplace_back(grid->x(), grid->y());
    // The second row runs backwards, from (1, 1) to (0, 1), as a snake turns at the end of each
    // row.
    EXPECT_EQ(cells, (std::vector<std::pair<unsigned, unsigned>>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));

    std::unique_ptr<TopologyIterator> circle = source.iterator(3, AnticlockwiseCircleTopology);
    std::vector<unsigned> positions;
    while (circle->next())
        positions.push_back(circle->index());
    // Starts at position 0 and then counts down from the highest: 0, 2, 1.
    EXPECT_EQ(positions, (std::vector<unsigned>{0, 2, 1}));
}

} // namespace ArrayTopologyWalkTestCases
