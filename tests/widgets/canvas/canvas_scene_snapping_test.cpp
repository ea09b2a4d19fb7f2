#include "canvas_interaction_fixture.h"

#include <appengine/halcyte_preferences.h>

#include <optional>
#include <vector>

namespace CanvasSceneSnappingTestCases {

using CanvasInteractionFixture::CanvasInteractionTest;

class CanvasSceneSnappingTest : public CanvasInteractionTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CanvasInteractionTest::SetUp());
        d().handlePreferenceValueChange(HalcytePreferences::CanvasSnapToFixture, true);
        d().handlePreferenceValueChange(HalcytePreferences::CanvasSnapToGrid, false);
    }

    static void expectNear(QPointF const& actual, QPointF const& expected)
    {
        EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
        EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    }

    QPointF snapped(unsigned int fixtureId, QPointF delta, bool alt)
    {
        d().snapping().snapFixture(item(fixtureId), delta, alt);
        return delta;
    }
};

TEST_F(CanvasSceneSnappingTest, PixelAndGridSteps)
{
    unsigned int const plain = tileAt(10, 10);
    unsigned int const onGrid = tileAt(16, 400);
    show();
    // Alt with the fixture preference on: the pixel grid only.
    expectNear(snapped(plain, QPointF(3.3, 0), true), QPointF(3, 0));
    expectNear(snapped(plain, QPointF(-0.2, 0.7), true), QPointF(0, 1));

    d().handlePreferenceValueChange(HalcytePreferences::CanvasSnapToGrid, true);
    d().gridSpacing = 16;
    struct Case {
        double dx;
        double expected;
    };
    for (Case const c : {Case{3.3, 0}, Case{10, 16}, Case{25, 32}, Case{-9, -16}}) {
        SCOPED_TRACE(c.dx);
        expectNear(snapped(onGrid, QPointF(c.dx, 0), true), QPointF(c.expected, 0));
    }
}

TEST_F(CanvasSceneSnappingTest, NegativeValuesTruncateTowardZeroAfterAddingAHalf)
{
    show();
    QPointF delta(-1.7, 2.6);
    d().snapping().snapToPixelPitch(QPointF(), delta);
    expectNear(delta, QPointF(-1, 3));
}

TEST_F(CanvasSceneSnappingTest, EdgeSnapTableInScreenPixels)
{
    show();
    controller->setZoomLevel(200); // 5 screen pixels are 2.5 scene units
    QRectF const target(100, 0, 50, 50);
    struct Case {
        char const* name;
        QRectF rect;
        bool x;
        QPointF delta;
    };
    std::vector<Case> const cases{
        {"2.5 units left of the left edge", QRectF(102.5, 500, 10, 10), true, QPointF(-2.5, 0)},
        {"2.505 units away", QRectF(102.505, 500, 10, 10), false, QPointF(0, 0)},
        {"right edge to the target's right", QRectF(138, 500, 10, 10), true, QPointF(2, 0)},
        // Narrower than the tolerance: both edges catch, the right one wins.
        {"both edges", QRectF(101, 500, 1, 10), true, QPointF(-2, 0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QPointF delta;
        bool x = false;
        bool y = false;
        d().snapping().snapToRect(c.rect, Gorvik::allEdges(), target, delta, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_FALSE(y);
        expectNear(delta, c.delta);
    }
    // Bottom wins as right does; an axis already snapped is left alone.
    QPointF delta;
    bool x = true;
    bool y = false;
    d().snapping().snapToRect(QRectF(101, -1, 1, 1), Gorvik::allEdges(), target, delta, x, y);
    EXPECT_TRUE(y);
    expectNear(delta, QPointF(0, 0));
    d().snapping().snapToRect(QRectF(101, 1, 1, 1), Gorvik::allEdges(), target, delta, x, y);
    expectNear(delta, QPointF(0, 0));
    y = false;
    d().snapping().snapToRect(QRectF(101, 1, 1, 1), Gorvik::allEdges(), target, delta, x, y);
    expectNear(delta, QPointF(0, -2));
}

TEST_F(CanvasSceneSnappingTest, FirstTargetPerAxisAltAndFilters)
{
    // The dragged tile's right edge (190) lies 2 from the other tile's
    // left edge and 4 from the array tool's.
    unsigned int const dragged = tileAt(150, 300);
    unsigned int const other = tileAt(192, 300);
    show();
    std::optional<QRectF> tool;
    d().setArrayToolRectSource([&tool] { return tool; });

    expectNear(snapped(dragged, QPointF(0, 0), false), QPointF(2, 0));
    tool = QRectF(194, 310, 100, 100);
    expectNear(snapped(dragged, QPointF(0, 0), false), QPointF(4, 0)); // the array tool first
    tool.reset();

    // Alt inverts the preference for the gesture.
    expectNear(snapped(dragged, QPointF(0, 0), true), QPointF(0, 0));
    d().handlePreferenceValueChange(HalcytePreferences::CanvasSnapToFixture, false);
    expectNear(snapped(dragged, QPointF(0, 0), false), QPointF(0, 0));
    expectNear(snapped(dragged, QPointF(0, 0), true), QPointF(2, 0));
    d().handlePreferenceValueChange(HalcytePreferences::CanvasSnapToFixture, true);

    // While a selection is dragged, selected fixtures are no targets.
    selection().selectFixtures(ids({dragged, other}), SelectionManager::Flags(5));
    d().setState(CanvasScenePrivate::DragSelection);
    expectNear(snapped(dragged, QPointF(0, 0), false), QPointF(0, 0));
    d().setState(CanvasScenePrivate::Idle);
    // The painter's ghost never snaps to itself.
    d().setGhostFixtureItem(item(other));
    selection().clear(0xFFFFFFFF);
    expectNear(snapped(other, QPointF(0, 0), false), QPointF(-2, 0));
}

TEST_F(CanvasSceneSnappingTest, DraggedSelectionSnapsToTheTopmostUnselectedNeighbour)
{
    // A row each: a dragged tile at 150 (its right edge at 190), then tiles
    // at the given left edges, each on top of the ones before. The marked
    // ones are selected with the dragged tile, and stay left of it: the
    // selection's bounds keep their right edge at 190, and a selected tile
    // at 103 beside one at 100 would catch the bounds' left edge.
    struct Case {
        char const* name;
        std::vector<double> lefts;
        std::vector<bool> selected;
        double dx;
    };
    std::vector<Case> const cases{
        {"one within reach", {192}, {false}, 2},
        {"one out of reach", {196}, {false}, 0},
        {"the upper of two", {192, 193}, {false, false}, 3},
        {"only selected ones", {100, 103}, {true, true}, 0},
        {"the upper ones selected", {192, 100, 103}, {false, true, true}, 2},
    };
    std::vector<unsigned int> dragged;
    std::vector<bitvector> chosen(cases.size(), bitvector(CanvasScenePrivate::fixtureCapacity));
    for (std::size_t row = 0; row < cases.size(); ++row) {
        double const y = 100 + 100 * static_cast<double>(row);
        dragged.push_back(tileAt(150, y));
        chosen[row].set(dragged.back());
        for (std::size_t k = 0; k < cases[row].lefts.size(); ++k) {
            unsigned int const id = tileAt(cases[row].lefts[k], y);
            if (cases[row].selected[k])
                chosen[row].set(id);
        }
    }
    show();
    for (std::size_t row = 0; row < cases.size(); ++row) {
        SCOPED_TRACE(cases[row].name);
        selection().selectFixtures(chosen[row], SelectionManager::Flags(5));
        d().setState(CanvasScenePrivate::DragSelection);
        expectNear(snapped(dragged[row], QPointF(0, 0), false), QPointF(cases[row].dx, 0));
        d().setState(CanvasScenePrivate::Idle);
    }
}

TEST_F(CanvasSceneSnappingTest, RotatedFixturesSnapAlongTheirOwnAxes)
{
    unsigned int const dragged = tileAt(300, 300);
    edit([&] { modFixture(dragged)->setRotation(30); });
    show();
    QTransform const frame = item(dragged)->sceneTransform();
    QPointF const origin = frame.map(QPointF(0, 0));
    // A tile turned the same way, 3 units further along the local x axis.
    QPointF const along = frame.map(QPointF(43, 0)) - origin;
    unsigned int const next = addFixture(tile, layer, QPointF(300, 300) + along);
    edit([&] { modFixture(next)->setRotation(30); });
    ASSERT_NE(item(next), nullptr);
    QPointF delta(0, 0);
    d().snapping().snapFixture(item(dragged), delta, false);
    expectNear(delta, frame.map(QPointF(3, 0)) - origin);
}

} // namespace CanvasSceneSnappingTestCases
