/*
 * Checks how a set of objects is respaced when their size changes. An object's position divided by
 * its size gives a cell and a fraction; neighbouring cells with equal fraction, size and rotation
 * form one grid, which keeps its origin while its cells take the new spacing. The first tests feed
 * the resizer directly, and the last goes through the project's fixtures and their templates.
 */
#include <appengine/array_tools/fixture_grid_relayout.h>
#include <appengine/array_tools/object_grid_resizer.h>

#include "operations/project_database.h"

#include <gorvik_core/bitvector.h>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace GridRelayoutTestCases {

using Positions = std::map<unsigned int, QPointF>;

struct Object {
    QPointF position;
    QSizeF size;
    double rotation;
};

struct RelayoutCase {
    char const* name;
    std::vector<Object> objects; // ids 0, 1, 2, ... in this order
    QSizeF newSize;
    // An id missing here is expected to get no new position at all.
    Positions expected;
};

void expectPositions(Positions const& actual, Positions const& expected)
{
    // Equal counts, together with finding each expected id below, prove that both maps hold the
    // same ids.
    ASSERT_EQ(actual.size(), expected.size());
    for (auto const& entry : expected) {
        SCOPED_TRACE(entry.first);
        auto const found = actual.find(entry.first);
        ASSERT_NE(found, actual.end());
        EXPECT_NEAR(found->second.x(), entry.second.x(), 1e-9);
        EXPECT_NEAR(found->second.y(), entry.second.y(), 1e-9);
    }
}

TEST(GridRelayoutTest, GridsKeepTheirOriginAndTakeTheNewSpacing)
{
    QSizeF const s(32, 16);
    // In "shifted row" the third object is two cells from the origin at x = 10, so it moves to 10
    // + 2 * 40 = 90. In "gap of one fixture" x = 64 is cell 2 with cell 1 empty, so the two do not
    // touch and each stays put as its own grid. In "other offset" 40 / 32 = 1.25 leaves a fraction
    // of 0.25 against 0, which again separates them.
    RelayoutCase const cases[] = {
        {"row", {{{0, 0}, s, 0}, {{32, 0}, s, 0}, {{64, 0}, s, 0}}, {40, 20},
         {{0, {0, 0}}, {1, {40, 0}}, {2, {80, 0}}}},
        {"shifted row", {{{10, 5}, s, 0}, {{42, 5}, s, 0}, {{74, 5}, s, 0}}, {40, 20},
         {{0, {10, 5}}, {1, {50, 5}}, {2, {90, 5}}}},
        {"lone fixture", {{{200, 100}, s, 0}}, {40, 20}, {{0, {200, 100}}}},
        {"gap of one fixture", {{{0, 0}, s, 0}, {{64, 0}, s, 0}}, {40, 20}, {{0, {0, 0}}, {1, {64, 0}}}},
        {"other offset", {{{0, 0}, s, 0}, {{40, 0}, s, 0}}, {40, 20}, {{0, {0, 0}}, {1, {40, 0}}}},
        // Cells (0, 0), (0, 1), (1, 1); (1, 1) is added first so the origin is found by merging.
        {"L shape", {{{32, 16}, s, 0}, {{0, 0}, s, 0}, {{0, 16}, s, 0}}, {64, 32},
         {{0, {64, 32}}, {1, {0, 0}}, {2, {0, 32}}}},
        {"negative coordinates", {{{-32, -16}, s, 0}, {{0, -16}, s, 0}}, {40, 20},
         {{0, {-32, -16}}, {1, {8, -16}}}},
        // Turned by 90 degrees the fixtures' own x axis runs down the canvas.
        {"turned 90", {{{0, 0}, s, 90}, {{0, 32}, s, 90}, {{0, 64}, s, 90}}, {40, 20},
         {{0, {0, 0}}, {1, {0, 40}}, {2, {0, 80}}}},
        {"different rotations", {{{0, 0}, s, 0}, {{32, 0}, s, 90}}, {40, 20}, {{0, {0, 0}}, {1, {32, 0}}}},
        {"different sizes", {{{0, 0}, s, 0}, {{32, 0}, {32, 8}, 0}}, {40, 20}, {{0, {0, 0}}, {1, {32, 0}}}},
        // The later object takes the cell; the earlier one gets no position.
        {"one cell twice", {{{0, 0}, s, 0}, {{32, 0}, s, 0}, {{0, 0}, s, 0}}, {40, 20},
         {{1, {40, 0}}, {2, {0, 0}}}},
        // No lattice divides by a zero size: such objects keep their place.
        {"zero width", {{{0, 0}, {0, 16}, 0}, {{32, 0}, s, 0}}, {40, 20}, {{1, {32, 0}}}},
        {"zero height", {{{0, 0}, {32, 0}, 0}}, {40, 20}, {}},
        {"position beyond any coordinate", {{{1e300, 0}, s, 0}, {{0, 0}, s, 0}}, {40, 20}, {{1, {0, 0}}}},
    };
    for (RelayoutCase const& c : cases) {
        SCOPED_TRACE(c.name);
        GridManipulation::ObjectGridResizer resizer;
        for (std::size_t id = 0; id < c.objects.size(); ++id)
            resizer.addItem(unsigned(id), {c.objects[id].position, c.objects[id].size, c.objects[id].rotation});
        expectPositions(resizer.getNewPositions(c.newSize), c.expected);
    }
}

TEST(GridRelayoutTest, LatticeDataQuantisesTheOffsetAndFloorsNegativeValues)
{
    GridManipulation::ObjectGridResizer resizer;
    // -8 / 32 is -0.25, which floors to cell -1 and leaves 0.75. Truncating toward zero would put
    // it in cell 0 with a negative fraction.
    auto const negative = resizer.findCoordPair(-8, 32);
    EXPECT_EQ(negative.first, 0.75);
    EXPECT_EQ(negative.second, -1.0);
    auto const fine = resizer.findCoordPair(1.0 / 3.0, 1);
    // The fraction is cut down to steps of 1/65536, here 21845/65536, so that tiny rounding
    // differences between positions mostly give the same lattice.
    EXPECT_EQ(fine.first, std::trunc(65536.0 / 3.0) / 65536.0);

    auto const data = resizer.getLatticeData({{10, 5}, {32, 16}, 0});
    ASSERT_TRUE(data);
    // 10 / 32 and 5 / 16 are both 0.3125, so the object lies in cell (0, 0) with that offset on
    // each axis.
    EXPECT_EQ(data->first.offset, QPointF(0.3125, 0.3125));
    EXPECT_EQ(data->second, QPoint(0, 0));
    EXPECT_FALSE(resizer.getLatticeData({{10, 5}, {0, 16}, 0}));

    GridManipulation::LatticeKey a{{0.5, 0}, {32, 16}, 0};
    GridManipulation::LatticeKey b{{0.5, 0}, {32, 16}, 1e-15};
    // The ordering tells even the tiniest difference in rotation apart, in one direction only, as
    // a sorted map key needs.
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_FALSE(a == b); // rotation 0 against a tiny one: qFuzzyCompare is relative
    b.rotation = 0;
    EXPECT_TRUE(a == b);
}

class FixtureGridRelayoutTest : public ProjectDatabaseTest
{
};

TEST_F(FixtureGridRelayoutTest, RespacesTheProjectsFixturesByTheirTemplateSize)
{
    // Templates are 4 x 2 pixels; one template has no pixels at all.
    unsigned const templateId = addTemplate(makeTemplate(FixTemplateKey(1, 1, 1)));
    FixtureTemplate empty = makeTemplate(FixTemplateKey(1, 1, 2));
    // With no pixels the template has no size to divide by, so its fixture cannot belong to a
    // grid.
    empty.setDimensions(0, 0, 0, 0);
    unsigned const emptyId = addTemplate(empty);
    unsigned const layer = addLayer();
    unsigned const a = addFixture(templateId, layer, {0, 0});
    unsigned const b = addFixture(templateId, layer, {4, 0});
    unsigned const c = addFixture(templateId, layer, {4, 2});
    unsigned const flat = addFixture(emptyId, layer, {8, 0});
    // Lies right beside b, in cell (2, 0), but is left out of the set, so it must not appear in
    // the result.
    unsigned const unselected = addFixture(templateId, layer, {8, 0});

    bitvector ids(Halcyte::FIXTURE_CAPACITY);
    for (unsigned id : {a, b, c, flat})
        ids.set(id);
    ids.set(2100); // no fixture there
    FixtureGridRelayout relayout;
    // b is in cell (1, 0) and c in (1, 1), so at a spacing of 5 x 3 they move to (5, 0) and (5,
    // 3). The flat fixture and the id without a fixture get no entry.
    expectPositions(relayout.newPositions(ids, QSizeF(5, 3)), {{a, {0, 0}}, {b, {5, 0}}, {c, {5, 3}}});
    (void)unselected;
}

} // namespace GridRelayoutTestCases
