/*
 * Drives the grid, circle and radial array tools with synthetic mouse events and checks the
 * counts, topology, radius, position, tips and painting that follow. Most grid tests go through
 * the scene: show(), startAdding() and beginArray() run in that order, and the point beginArray()
 * returns is the origin for the later drag and release. The ring tests build a tool straight on
 * the shared model and the scene's private data, so a move with the left button held already acts
 * as the first drag. Results are read back from the model, the tool's getters or a count of
 * painted outlines.
 */
#include "canvas_array_tools_fixture.h"

#include <widgets/canvas/scene/canvas_tool_tip.h>
#include <widgets/canvas/scene/circle_array_tool.h>
#include <widgets/canvas/scene/grid_array_tool.h>
#include <widgets/canvas/scene/radial_array_tool.h>

#include <QSignalSpy>

#include <cmath>

namespace CanvasArrayToolsTestCases {

using CanvasArrayToolsFixture::ArrayToolsTest;
using Model = HalcyteArrayToolPropertyModel;

// ---- Base ------------------------------------------------------------------------

TEST_F(ArrayToolsTest, AnEqualTopologyNeitherRedrawsNorSignals)
{
    show();
    startAdding();
    beginArray(QPointF(300, 300));
    ArrayTool* const grid = tool();
    ASSERT_NE(grid, nullptr);
    // The spy is attached after the press has created the tool, so signals sent during creation
    // are not counted.
    QSignalSpy topology(grid, &ArrayTool::topologyChanged);
    QRectF const region = grid->repaintRegion();
    grid->setTopology(grid->topology());
    EXPECT_EQ(topology.count(), 0);
    EXPECT_EQ(grid->repaintRegion(), region);
    // This relies on the press leaving a topology other than RowLtrTtbTopology; an equal value
    // would be ignored as above and the count would stay 0.
    grid->setTopology(RowLtrTtbTopology);
    EXPECT_EQ(topology.count(), 1);
}

TEST_F(ArrayToolsTest, AnUnhandledPressStaysUnacceptedAndLeavingHidesThePaintedCursor)
{
    show();
    startAdding();
    QPointF const a = beginArray(QPointF(300, 300));
    drag(a + QPointF(65, 25));
    release(a + QPointF(65, 25));
    ASSERT_EQ(tool()->currentMouseState(), ArrayTool::MouseIdle);
    // Starts as true so that the first EXPECT_FALSE cannot pass on the initial value: send() has
    // to write the flag.
    bool accepted = true;
    // The point is far outside the grid started at (300, 300), so neither the hover nor the press
    // has anything to act on.
    send(*tool(), QEvent::GraphicsSceneMouseMove, QPointF(900, 700), Qt::NoButton, Qt::NoButton, &accepted);
    EXPECT_FALSE(accepted);
    send(*tool(), QEvent::GraphicsSceneMousePress, QPointF(900, 700), Qt::LeftButton, Qt::LeftButton, &accepted);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(tool()->currentMouseState(), ArrayTool::MouseIdle);

    // Hovering the right edge paints the resize cursor; leaving hides it.
    QRectF const footprint = static_cast<GridArrayTool*>(tool())->footprintRect().translated(position());
    send(*tool(), QEvent::GraphicsSceneMouseMove, QPointF(footprint.right(), footprint.center().y()), Qt::NoButton,
         Qt::NoButton, &accepted);
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(tool()->showResizeCursor());
    tool()->handleLeaveEvent();
    EXPECT_FALSE(tool()->showResizeCursor());
}

// ---- Grid ------------------------------------------------------------------------

TEST_F(ArrayToolsTest, TheFirstDragChoosesCountsAndTopology)
{
    // Offsets are measured from the point beginArray() returned, not from the step before.
    struct Step {
        QPointF offset;
        int columns;
        int rows;
        int topology;
    };
    struct Case {
        char const* name;
        bool snake;
        std::vector<Step> steps;
    };
    // The counts fit a 20 x 10 fixture pressed at its centre. A drag of 65 puts the pointer 10 +
    // 65 = 75 from the fixture's left edge, three whole columns on, so 4 columns; 23 down is 5 +
    // 23 = 28, so 3 rows. To the left, -45 gives -35, which is in the second column out, so 3
    // columns. The topology is chosen again while dragging: 1 with a single row, 9 once rows are
    // added, but 9 from the start with the snake default.
    Case const cases[] = {
        {"inside one fixture", false, {{{5, 3}, 1, 1, 0}}},
        {"three widths right, two down", false, {{{65, 3}, 4, 1, 1}, {{65, 23}, 4, 3, 9}, {{85, 43}, 5, 5, 9}}},
        {"three widths right, snake", true, {{{65, 3}, 4, 1, 9}}},
        {"straight to the upper left", false, {{{-25, -13}, 2, 2, 12}, {{-45, -13}, 3, 2, 12}}},
    };
    show();
    startAdding();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QPointF const a = beginArray(QPointF(400, 300));
        ASSERT_NE(tool(), nullptr);
        // Has to come before the first drag, because the drag is what picks the topology.
        tool()->setSnakeDefault(c.snake);
        for (Step const& step : c.steps) {
            drag(a + step.offset);
            EXPECT_EQ(columns(), step.columns);
            EXPECT_EQ(rows(), step.rows);
            EXPECT_EQ(int(tool()->topology()), step.topology);
        }
        // Picks out the last case by its final offset. The press fixture's corner is 10 and 5 from
        // its centre, and the array grows by two columns (40) and one row (10) to the upper left,
        // so its position ends 50 and 15 from the press.
        if (c.steps.back().offset == QPointF(-45, -13)) {
            // The press fixture stays where it was, as the bottom-right cell.
            EXPECT_NEAR(position().x(), a.x() - 50, 1e-9);
            EXPECT_NEAR(position().y(), a.y() - 15, 1e-9);
        }
        release(a + c.steps.back().offset);
        // The array must be gone before the next round presses again; the assertion ends the test
        // if a tool is left over.
        painter->discardArrayTool();
        settle();
        ASSERT_EQ(tool(), nullptr);
    }
}

// The drag gives 3 x 3, nine cells. With a maximum of 5, both getCount() and the number of painted
// outlines stop at five.
TEST_F(ArrayToolsTest, AMaximumCountLimitsWhatIsDrawn)
{
    show();
    startAdding();
    QPointF const a = beginArray(QPointF(300, 300));
    drag(a + QPointF(45, 23));
    release(a + QPointF(45, 23));
    ASSERT_EQ(columns(), 3);
    ASSERT_EQ(rows(), 3);
    tool()->setTopology(RowLtrTtbTopology);
    tool()->setMaximumCount(5);
    EXPECT_EQ(tool()->getCount(), 5u);
    EXPECT_EQ(paintOf(*tool()).outlines, 5);
}

TEST_F(ArrayToolsTest, EdgesResizeByHalfAFixtureAndNeverBelowOne)
{
    show();
    startAdding();
    QPointF const a = beginArray(QPointF(300, 300));
    // Stays inside the press fixture, so the array is 1 x 1, the smallest size to resize from.
    drag(a + QPointF(3, 3));
    release(a + QPointF(3, 3));
    ASSERT_EQ(columns(), 1);
    auto* const grid = static_cast<GridArrayTool*>(tool());
    // The middle of the left edge in scene coordinates, worked out from the footprint and position
    // at the time of the call, so it is called after the resize above has ended.
    auto edge = [&] {
        QRectF const f = grid->footprintRect().translated(position());
        return QPointF(f.left(), f.center().y());
    };
    // Inwards past the right edge: still one column.
    QRectF const f0 = grid->footprintRect().translated(position());
    // The edge is chosen by the hover, before any button is down, so a move without buttons has to
    // precede the press.
    send(*grid, QEvent::GraphicsSceneMouseMove, QPointF(f0.right(), f0.center().y()), Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(int(grid->draggedEdges()), int(Gorvik::RightEdge));
    send(*grid, QEvent::GraphicsSceneMousePress, QPointF(f0.right(), f0.center().y()), Qt::LeftButton, Qt::LeftButton);
    // 30 past the opposite edge is 50 inwards on a fixture 20 wide; the count stops at one instead
    // of reaching zero or below.
    send(*grid, QEvent::GraphicsSceneMouseMove, QPointF(f0.left() - 30, f0.center().y()), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(columns(), 1);
    send(*grid, QEvent::GraphicsSceneMouseRelease, QPointF(f0.left() - 30, f0.center().y()), Qt::LeftButton,
         Qt::NoButton);

    // The left edge: a column is added once the pointer is more than half a
    // fixture outside, and the grid grows to the left.
    QPointF const left = edge();
    QPointF const before = position();
    send(*grid, QEvent::GraphicsSceneMouseMove, left, Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(int(grid->draggedEdges()), int(Gorvik::LeftEdge));
    send(*grid, QEvent::GraphicsSceneMousePress, left, Qt::LeftButton, Qt::LeftButton);
    // Half a fixture is 10: at 9 outside there is still one column, at 11 there are two. The
    // position then moves left by a whole fixture, 20, which keeps the right edge in place.
    send(*grid, QEvent::GraphicsSceneMouseMove, left - QPointF(9, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(columns(), 1);
    send(*grid, QEvent::GraphicsSceneMouseMove, left - QPointF(11, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(columns(), 2);
    EXPECT_NEAR(position().x(), before.x() - 20, 1e-9);
}

TEST_F(ArrayToolsTest, AltInvertsSnappingOfTheMovedGrid)
{
    show();
    startAdding();
    QPointF const a = beginArray(QPointF(300, 300));
    drag(a + QPointF(3, 3));
    release(a + QPointF(3, 3));
    auto* const grid = static_cast<GridArrayTool*>(tool());
    // The same grid is used for all four rounds, so each one starts from the gap the last one
    // left, 0 after a snap and 2 without.
    for (bool preference : {true, false}) {
        for (bool alt : {false, true}) {
            SCOPED_TRACE(QStringLiteral("preference %1 alt %2").arg(preference).arg(alt).toStdString());
            d().snapToFixturePreference = preference;
            // Put the grid 30 from the canvas's left edge, then move it to
            // 2 from it.
            QPointF const start = position();
            QRectF const rect = grid->arrayRect();
            // The distance still to go to a gap of 30: a round that starts at 2 shifts by 28, one
            // that starts at 0 by 30. It is added to the position because the array's rectangle
            // need not start at the position itself.
            double const shift = 30 - (rect.left() - d().canvasRect.left());
            model->setValue(Model::PositionXProperty, start.x() + shift);
            QPointF const p = position();
            QPointF const inside = p + QPointF(5, 5);
            send(*grid, QEvent::GraphicsSceneMouseMove, inside, Qt::NoButton, Qt::NoButton);
            send(*grid, QEvent::GraphicsSceneMousePress, inside, Qt::LeftButton, Qt::LeftButton);
            // Built by hand because the Alt state has to travel on the move event itself.
            QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
            // 28 to the left of a gap of 30 leaves 2, close enough to be pulled to 0 when snapping
            // is on.
            event.setScenePos(inside - QPointF(28, 0));
            event.setButtons(Qt::LeftButton);
            event.setModifiers(alt ? Qt::AltModifier : Qt::NoModifier);
            grid->handleMouseEvent(&event);
            send(*grid, QEvent::GraphicsSceneMouseRelease, inside - QPointF(28, 0), Qt::LeftButton, Qt::NoButton);
            double const gap = grid->arrayRect().left() - d().canvasRect.left();
            // Alt reverses the preference: with the preference on, Alt stops the snap, and with it
            // off, Alt causes one.
            bool const snaps = alt != preference;
            if (snaps)
                EXPECT_NEAR(gap, 0, 1e-9);
            else
                EXPECT_NEAR(gap, 2, 1e-9);
        }
    }
}

TEST_F(ArrayToolsTest, TipsGiveThePositionInCanvasPixelsAndTheSize)
{
    show();
    startAdding();
    QPointF const a = beginArray(QPointF(300, 300));
    // 45 across and 13 down give three columns and two rows, hence the size tip "3x2".
    drag(a + QPointF(45, 13));
    release(a + QPointF(45, 13));
    auto* const grid = static_cast<GridArrayTool*>(tool());
    QPointF const offset = grid->arrayRect().topLeft() - position();
    // The offset is subtracted so that the array's rectangle, and not the model's position, starts
    // at (12.5, -3.5).
    model->setValue(Model::PositionXProperty, 12.5 - offset.x());
    model->setValue(Model::PositionYProperty, -3.5 - offset.y());
    ASSERT_EQ(grid->arrayRect().topLeft(), QPointF(12.5, -3.5));
    // Halves round away from zero: 12.5 becomes 13 and -3.5 becomes -4.
    EXPECT_EQ(grid->positionTip()->text(), QStringLiteral("13px, -4px"));
    EXPECT_EQ(grid->sizeTip()->text(), QStringLiteral("3x2"));
}

// ---- Circle and radial -------------------------------------------------------------

class RingToolsTest : public ArrayToolsTest
{
protected:
    void SetUp() override
    {
        // A failed assertion in the base SetUp() leaves only that function; the macro makes this
        // one stop as well, before it touches a model that may not be ready.
        ASSERT_NO_FATAL_FAILURE(ArrayToolsTest::SetUp());
        show();
        model->setFixtureTemplateKey(smallKey);
        model->setValue(Model::CentreXProperty, 500.0);
        model->setValue(Model::CentreYProperty, 500.0);
    }
    template <typename Tool>
    std::unique_ptr<Tool> make()
    {
        // The tool is built without the scene's press handling and belongs to the test body, so it
        // is destroyed before TearDown(). The maximum is set to the largest 64-bit value, so the
        // count is unlimited until a test lowers it.
        auto made = std::make_unique<Tool>(*model, &d());
        made->prepare();
        made->setMaximumCount(~quint64(0));
        return made;
    }
    QPointF const c{500, 500};
};

TEST_F(RingToolsTest, TheFirstDragSetsTheRadiusAndTheCountThatFits)
{
    auto circle = make<CircleArrayTool>();
    // At a distance of 100 the count is pi / atan(10 / 95) = 29.95, rounded to 30. The radius is
    // then fitted to that count: 10 / tan(pi / 30) + 5 = 100.14. The 10 and 5 are half the
    // fixture's width and height.
    send(*circle, QEvent::GraphicsSceneMouseMove, c + QPointF(100, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(columns(), 30);
    EXPECT_NEAR(model->value(Model::RadiusProperty).toDouble(), 100.14, 0.01);

    // Beyond the maximum radius: the maximum and the count from it.
    double const maximum = circle->maximumRadius();
    ASSERT_EQ(maximum, 1920.0);
    send(*circle, QEvent::GraphicsSceneMouseMove, c + QPointF(3000, 0), Qt::NoButton, Qt::LeftButton);
    // The same formula at the maximum radius, pi / atan(10 / 1915), gives 602.
    int const expected = int(std::lround(3.1415927410125732 / std::atan(10.0 / (maximum - 5))));
    EXPECT_EQ(columns(), expected);
    EXPECT_NEAR(model->value(Model::RadiusProperty).toDouble(), model->minimumRadius(), 0.02 * maximum);

    // Closer to the centre than half a fixture: a negative count, nothing drawn.
    send(*circle, QEvent::GraphicsSceneMouseMove, c + QPointF(2, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(circle->getCount(), 0u);
    EXPECT_EQ(paintOf(*circle).outlines, 1);
}

TEST_F(RingToolsTest, AGridCountsInSixtyFourBitsAndNegativesAsNone)
{
    // No ring is involved; the test uses this fixture for make().
    auto grid = make<GridArrayTool>();
    grid->setMaximumCount(100000);
    struct Case {
        int columns;
        int rows;
        unsigned int count;
    };
    // 65536 x 65536 is 2^32, which wraps to 0 in 32 bits; in 64 bits it stays large and is cut to
    // the maximum of 100000. A negative side gives 0 and must not turn into a huge unsigned
    // number.
    for (Case const t : {Case{3, 4, 12u}, Case{-1, 5, 0u}, Case{5, -2, 0u}, Case{65536, 65536, 100000u}}) {
        model->setValue(Model::ColumnsProperty, t.columns);
        model->setValue(Model::RowsProperty, t.rows);
        EXPECT_EQ(grid->getCount(), t.count) << t.columns << " x " << t.rows;
    }
}

TEST_F(RingToolsTest, PressBandsChooseResizeMoveOrNothing)
{
    auto circle = make<CircleArrayTool>();
    send(*circle, QEvent::GraphicsSceneMouseMove, c + QPointF(200, 0), Qt::NoButton, Qt::LeftButton);
    send(*circle, QEvent::GraphicsSceneMouseRelease, c + QPointF(200, 0), Qt::LeftButton, Qt::NoButton);
    // Read back from the model, since the first drag fits the radius to a whole number of fixtures
    // and it need not be exactly 200.
    double const r = model->value(Model::RadiusProperty).toDouble();
    struct Case {
        double distance;
        bool accepted;
        int state;
    };
    // Within 9 of the ring on either side a press resizes, 20 further in it moves the ring, and 20
    // further out it is left unaccepted.
    Case const cases[] = {{r + 9, true, ArrayTool::Resizing},
                          {r - 9, true, ArrayTool::Resizing},
                          {r - 20, true, ArrayTool::Moving},
                          {r + 20, false, ArrayTool::MouseIdle}};
    for (Case const& cs : cases) {
        SCOPED_TRACE(cs.distance);
        bool accepted = false;
        send(*circle, QEvent::GraphicsSceneMousePress, c + QPointF(cs.distance, 0), Qt::LeftButton, Qt::LeftButton,
             &accepted);
        EXPECT_EQ(accepted, cs.accepted);
        EXPECT_EQ(circle->currentMouseState(), cs.state);
        // Ends the resize or move, so that the next press starts from idle.
        send(*circle, QEvent::GraphicsSceneMouseRelease, c + QPointF(cs.distance, 0), Qt::LeftButton, Qt::NoButton);
    }
}

TEST_F(RingToolsTest, AResizeNearTheMinimumRadiusSnapsToIt)
{
    auto circle = make<CircleArrayTool>();
    send(*circle, QEvent::GraphicsSceneMouseMove, c + QPointF(200, 0), Qt::NoButton, Qt::LeftButton);
    send(*circle, QEvent::GraphicsSceneMouseRelease, c + QPointF(200, 0), Qt::LeftButton, Qt::NoButton);
    // Fewer columns lower the minimum radius while the radius stays near 200, which leaves room to
    // shrink. The assertion below makes sure the radius does not already lie within 2 % of the
    // minimum.
    model->setValue(Model::ColumnsProperty, 20);
    double const minimum = model->minimumRadius();
    double const r = model->value(Model::RadiusProperty).toDouble();
    ASSERT_GT(std::abs(r - minimum), 0.02 * minimum);
    send(*circle, QEvent::GraphicsSceneMousePress, c + QPointF(r, 0), Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(circle->currentMouseState(), ArrayTool::Resizing);
    // Half a percent above the minimum is inside the snapping band, so the radius becomes the
    // minimum itself.
    send(*circle, QEvent::GraphicsSceneMouseMove, c + QPointF(minimum * 1.005, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(model->value(Model::RadiusProperty).toDouble(), minimum);
    // Each step adds the change of distance since the last: the part the
    // snap took stays taken.
    send(*circle, QEvent::GraphicsSceneMouseMove, c + QPointF(minimum * 1.2, 0), Qt::NoButton, Qt::LeftButton);
    // The pointer went from 1.005 to 1.2 times the minimum, a change of 0.195, which is added to
    // the snapped radius: 1 + 0.195 = 1.195.
    EXPECT_NEAR(model->value(Model::RadiusProperty).toDouble(), minimum * 1.195, 1e-9);
}

TEST_F(RingToolsTest, AMaximumCountDrawsTheFirstPositionsAtTheFullSpacing)
{
    auto circle = make<CircleArrayTool>();
    send(*circle, QEvent::GraphicsSceneMouseMove, c + QPointF(200, 0), Qt::NoButton, Qt::LeftButton);
    model->setValue(Model::ColumnsProperty, 8);
    // Below the eight columns in the model, so the maximum and not the model decides the count.
    circle->setMaximumCount(5);
    EXPECT_EQ(circle->getCount(), 5u);
    // Five fixtures and the ring's start mark.
    EXPECT_EQ(paintOf(*circle).outlines, 6);
}

TEST_F(RingToolsTest, RadialRingTopologyHasOneSubPathPerRing)
{
    auto radial = make<RadialArrayTool>();
    send(*radial, QEvent::GraphicsSceneMouseMove, c + QPointF(50, 0), Qt::NoButton, Qt::LeftButton);
    send(*radial, QEvent::GraphicsSceneMouseRelease, c + QPointF(50, 0), Qt::LeftButton, Qt::NoButton);
    // Written after the drag, which sets values of its own: three spokes, two rings and an
    // innermost radius of 50.
    model->setValue(Model::ColumnsProperty, 3);
    model->setValue(Model::RowsProperty, 2);
    model->setValue(Model::RadiusProperty, 50.0);
    radial->setTopology(ClockwiseRingRadialTopology);
    QPointF const out = radial->getArrayLinkOutPoint();
    QPainterPath const& path = radial->topologyPath();
    // Each ring has to start with its own moveTo; a single one would mean that the link runs on
    // from one ring into the next.
    int moves = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        moves += path.elementAt(i).isMoveTo() ? 1 : 0;
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(radial->directionMarkers().size(), 2u);
    EXPECT_EQ(radial->getCountInTopology(), 3u);
    // Spoke 2 of the outer ring, at 240 degrees and 60 from the centre.
    double const angle = 2 * 3.1415927410125732 * 2 / 3;
    // Angles run clockwise from the top, hence +sin for x and -cos for y. At 240 degrees the point
    // is about (448.04, 530).
    EXPECT_NEAR(out.x(), c.x() + 60 * std::sin(angle), 1e-6);
    EXPECT_NEAR(out.y(), c.y() - 60 * std::cos(angle), 1e-6);

    // Outwards: the ghost link ends at spoke 0 of the innermost ring.
    radial->setTopology(OutwardRadialTopology);
    EXPECT_NEAR(radial->linkInPoint().x(), c.x(), 1e-6);
    EXPECT_NEAR(radial->linkInPoint().y(), c.y() - 50, 1e-6);
}

TEST_F(RingToolsTest, MovesNeverSnapToBoundsOrFixtures)
{
    auto circle = make<CircleArrayTool>();
    send(*circle, QEvent::GraphicsSceneMouseMove, c + QPointF(100, 0), Qt::NoButton, Qt::LeftButton);
    send(*circle, QEvent::GraphicsSceneMouseRelease, c + QPointF(100, 0), Qt::LeftButton, Qt::NoButton);
    // With the preference on, the two passes cover both states of Alt, so a snap tied to either
    // would show.
    d().snapToFixturePreference = true;
    for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::AltModifier)}) {
        QPointF const before = position();
        send(*circle, QEvent::GraphicsSceneMousePress, before + QPointF(5, 0), Qt::LeftButton, Qt::LeftButton);
        ASSERT_EQ(circle->currentMouseState(), ArrayTool::Moving);
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
        // Near the canvas's left edge: no snap pulls the ring onto it.
        QPointF const target(before.x() - 397 + 5, before.y());
        event.setScenePos(target);
        event.setButtons(Qt::LeftButton);
        event.setModifiers(modifiers);
        circle->handleMouseEvent(&event);
        send(*circle, QEvent::GraphicsSceneMouseRelease, target, Qt::LeftButton, Qt::NoButton);
        EXPECT_NEAR(position().x(), before.x() - 397, 0.5);
        // Puts the ring back to x = 500 for the second pass.
        model->setValue(Model::PositionXProperty, 500.0);
        model->setValue(Model::CentreXProperty, 500.0);
    }
}

} // namespace CanvasArrayToolsTestCases
