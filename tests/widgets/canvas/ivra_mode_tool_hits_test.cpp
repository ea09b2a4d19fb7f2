#include "ivra_mode_tool_fixture.h"

#include <QGraphicsView>
#include <QTest>

#include <memory>

namespace IvraModeToolHitsTestCases {

using namespace IvraModeToolFixture;
using namespace CanvasSceneFixture;
using Mode = Halcyte::IvraModes;
using Edge = Halcyte::IvraEdges;
using Side = HalcyteIvraModeTool::CellSide;

// The side a point inside a module cell picks, from the cell's size and
// which seam kinds the mode allows.
TEST(IvraModeToolCellSide, OffsetsPickSides)
{
    struct Case {
        char const* name;
        double cw, ch, fx, fy;
        bool longAllowed, shortAllowed;
        Side expected;
    };
    Case const cases[] = {
        // A wide 40 x 20 cell with both kinds: q = E = M = 5, D = 10.
        {"left end", 40, 20, 3, 12, true, true, Side::NearShort},
        {"right end", 40, 20, 36, 4, true, true, Side::FarShort},
        {"bottom middle", 40, 20, 20, 15, true, true, Side::FarLong},
        {"top, u 0.5 > v 0.2", 40, 20, 10, 2, true, true, Side::NearLong},
        {"left, u 0.2 <= v 0.8", 40, 20, 7, 8, true, true, Side::NearShort},
        {"right half near top", 40, 20, 27, 1, true, true, Side::NearLong},
        {"right half bottom corner", 40, 20, 34, 18, true, true, Side::FarShort},
        // A square cell: the diagonals divide the sides.
        {"square top", 20, 20, 10, 3, true, true, Side::NearShort},
        {"square left", 20, 20, 3, 10, true, true, Side::NearLong},
        {"square right", 20, 20, 17, 10, true, true, Side::FarLong},
        {"square bottom", 20, 20, 10, 17, true, true, Side::FarShort},
        // One kind only: the long sides by b, the short ones by a.
        {"long only top", 40, 20, 2, 9, true, false, Side::NearLong},
        {"long only bottom", 40, 20, 38, 11, true, false, Side::FarLong},
        {"short only left", 40, 20, 19, 1, false, true, Side::NearShort},
        {"short only right", 40, 20, 21, 19, false, true, Side::FarShort},
        // A tall cell: the long axis is vertical.
        {"tall top", 20, 40, 12, 3, true, true, Side::NearShort},
        {"tall right", 20, 40, 16, 20, true, true, Side::FarLong},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HalcyteIvraModeTool::seamSideInCell(c.cw, c.ch, c.fx, c.fy, c.longAllowed, c.shortAllowed),
                  c.expected);
    }
}

// Two wide fixtures (cells of 40 x 20) side by side with their adjacency,
// the tool entered and a real view shown offscreen.
class IvraModeToolHitsTest : public HalcyteIvraModeToolTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(HalcyteIvraModeToolTest::SetUp());
        a = addGridFixture(QPointF(100, 100), NodeAddress(5) << 16, {}, wideTemplate);
        b = addGridFixture(QPointF(180, 100), NodeAddress(6) << 16, {}, wideTemplate);
        s = addGridFixture(QPointF(100, 300), NodeAddress(7) << 16, {}, squareTemplate);
        edit([this] {
            auto* adjacency = new IvraAdjacentFixtures;
            adjacency->adjacent[a] = {{b, int(Edge::LastColumnLine), 0}};
            adjacency->adjacent[b] = {{a, int(Edge::FirstColumnLine), 0}};
            put(Halcyte::ivraAdjacentFixturesTag, adjacency);
        });
        openConfigured();
        post({EnterIvraModeEventType});
        ASSERT_TRUE(tool().isInitialised());
        view = std::make_unique<QGraphicsView>(scene);
        view->resize(900, 700);
        // Hover moves come without buttons, as the canvas view tracks them.
        view->viewport()->setMouseTracking(true);
        view->show();
        settle();
    }

    void TearDown() override
    {
        view.reset();
        HalcyteIvraModeToolTest::TearDown();
    }

    QPointF at(unsigned int fixtureId, double x, double y) const
    {
        return item(fixtureId)->sceneTransform().map(QPointF(x, y));
    }
    FixtureToIvraMap hitsAt(unsigned int fixtureId, double x, double y)
    {
        FixtureToIvraMap hits;
        tool().hitTest(at(fixtureId, x, y), hits);
        return hits;
    }
    static int seamId(unsigned int fixtureId, int n) { return Halcyte::ivraSeamBase(fixtureId) + n; }
    static int moduleId(unsigned int fixtureId, int n) { return Halcyte::ivraModuleBase(fixtureId) + n; }

    QPoint viewPoint(unsigned int fixtureId, double x, double y) const
    {
        return view->mapFromScene(at(fixtureId, x, y));
    }
    void click(unsigned int fixtureId, double x, double y, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton)
    {
        QPoint const point = viewPoint(fixtureId, x, y);
        QTest::mousePress(view->viewport(), button, modifiers, point);
        QTest::mouseRelease(view->viewport(), button, modifiers, point);
        settle();
    }
    // A move of the pointer over the view with the buttons held.
    void move(unsigned int fixtureId, double x, double y, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QPoint const point = viewPoint(fixtureId, x, y);
        QMouseEvent event(QEvent::MouseMove, QPointF(point), QPointF(view->viewport()->mapToGlobal(point)),
                          Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    std::set<int> storedSelected(unsigned int fixtureId) const
    {
        std::set<int> out;
        Archive::ConstObjectPtr<IvraItems> const stored = items(fixtureId);
        for (IvraSeam const& seam : stored->seams())
            if (seam.selected)
                out.insert(seam.id);
        for (IvraModule const& module : stored->modules())
            if (module.selected)
                out.insert(module.id);
        if (stored->panel().selected)
            out.insert(stored->panel().id);
        return out;
    }

    unsigned int a = 0;
    unsigned int b = 0;
    unsigned int s = 0;
    std::unique_ptr<QGraphicsView> view;
};

// Seams are numbered vertical first (column by column, 2 rows each: ids 0
// to 5), then horizontal (column by column, 3 rows each: ids 6 to 11).
TEST_F(IvraModeToolHitsTest, PointsPickTheSeamOfTheirCellSide)
{
    struct Case {
        char const* name;
        Mode mode;
        bool square;
        double x, y;
        int seam;
    };
    Case const cases[] = {
        {"left", Mode::AllSeams, false, 3, 12, 0},
        {"right", Mode::AllSeams, false, 36, 4, 2},
        {"bottom", Mode::AllSeams, false, 20, 15, 7},
        {"top", Mode::AllSeams, false, 10, 2, 6},
        {"second row bottom", Mode::AllSeams, false, 20, 36, 8},
        {"square top", Mode::AllSeams, true, 10, 3, 6},
        {"square left", Mode::AllSeams, true, 3, 10, 0},
        {"horizontal only", Mode::HorizontalSeams, false, 3, 12, 7},
        {"vertical only", Mode::VerticalSeams, false, 21, 2, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        setMode(c.mode);
        unsigned int const fixtureId = c.square ? s : a;
        FixtureToIvraMap const hits = hitsAt(fixtureId, c.x, c.y);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits.at(fixtureId), std::vector<int>({seamId(fixtureId, c.seam)}));
    }
}

// An edge seam comes with its twin on the adjacent fixture.
TEST_F(IvraModeToolHitsTest, EdgeSeamComesWithItsTwin)
{
    FixtureToIvraMap const hits = hitsAt(a, 78, 5);
    ASSERT_EQ(hits.count(a), 1u);
    EXPECT_EQ(hits.at(a), std::vector<int>({seamId(a, 4)}));
    ASSERT_EQ(hits.count(b), 1u);
    EXPECT_EQ(hits.at(b), std::vector<int>({seamId(b, 0)}));
}

TEST_F(IvraModeToolHitsTest, ModuleBorderHitsBothModules)
{
    setMode(Mode::Modules);
    // Module cells start at the outline's left, half a unit before the origin.
    FixtureToIvraMap const hits = hitsAt(a, 39.5, 10);
    EXPECT_EQ(hits.at(a), std::vector<int>({moduleId(a, 0), moduleId(a, 2)}));
    FixtureToIvraMap const inside = hitsAt(a, 60, 30);
    EXPECT_EQ(inside.at(a), std::vector<int>({moduleId(a, 3)}));
    setMode(Mode::Panels);
    EXPECT_EQ(hitsAt(a, 60, 30).at(a), std::vector<int>({Halcyte::ivraPanelId(a)}));
}

// Without a seam under the point the nearest visible one within reach is
// taken; of equal distances the first found wins.
TEST_F(IvraModeToolHitsTest, NearestSeamWithTies)
{
    setMode(Mode::AllEdgeSeams);
    // Left of fixture a, level with its first row: the left edge seam.
    FixtureToIvraMap hits;
    tool().hitTest(at(a, -20, 10), hits);
    EXPECT_EQ(hits.at(a), std::vector<int>({seamId(a, 0)}));
    // Level with the corner between the rows: both left seams are 19.5
    // away; the first stored wins.
    hits.clear();
    tool().hitTest(at(a, -20, 19.5), hits);
    EXPECT_EQ(hits.at(a), std::vector<int>({seamId(a, 0)}));
    // Far from everything: nothing.
    hits.clear();
    tool().hitTest(QPointF(800, 650), hits);
    EXPECT_TRUE(hits.empty());
}

// A click leaves exactly the clicked item selected; Control toggles.
TEST_F(IvraModeToolHitsTest, ClickAndControlClick)
{
    click(a, 3, 12);
    EXPECT_EQ(storedSelected(a), std::set<int>({seamId(a, 0)}));
    EXPECT_EQ(tool().selectedSeams().at(a), std::vector<int>({seamId(a, 0)}));
    click(a, 10, 2);
    EXPECT_EQ(storedSelected(a), std::set<int>({seamId(a, 6)}));
    click(a, 3, 12, Qt::ControlModifier);
    EXPECT_EQ(storedSelected(a), std::set<int>({seamId(a, 0), seamId(a, 6)}));
    click(a, 10, 2, Qt::ControlModifier);
    EXPECT_EQ(storedSelected(a), std::set<int>({seamId(a, 0)}));
    // Clicking the selected seam without Control deselects everything.
    click(a, 3, 12);
    EXPECT_TRUE(storedSelected(a).empty());
}

// A drag of more than 20 units replaces the selection at release with the
// seams inside the rubber band; a shorter one keeps what the press picked.
TEST_F(IvraModeToolHitsTest, DragOverTwentyUnitsReplacesAtRelease)
{
    struct Case {
        char const* name;
        double toX, toY;
        std::set<int> selected;
    };
    Case const cases[] = {
        {"short", 13, 17, {0}},
        {"long", 45, 42, {3}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        tool().deselectAll();
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, viewPoint(a, 3, 12));
        move(a, c.toX, c.toY, Qt::LeftButton);
        EXPECT_FALSE(d().rubberBandRect.isEmpty());
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, viewPoint(a, c.toX, c.toY));
        settle();
        std::set<int> expected;
        for (int n : c.selected)
            expected.insert(seamId(a, n));
        EXPECT_EQ(storedSelected(a), expected);
        EXPECT_TRUE(d().rubberBandRect.isEmpty());
    }
}

// A right click in module mode on a selected module keeps the whole
// selection for the module menu; on an unselected one it selects only it;
// in a seam mode it does nothing.
TEST_F(IvraModeToolHitsTest, RightClickKeepsTheModuleSelection)
{
    click(a, 3, 12, Qt::NoModifier, Qt::RightButton);
    EXPECT_TRUE(storedSelected(a).empty());
    setMode(Mode::Modules);
    click(a, 10, 10);
    click(a, 60, 30, Qt::ControlModifier);
    std::set<int> const both{moduleId(a, 0), moduleId(a, 3)};
    ASSERT_EQ(storedSelected(a), both);
    click(a, 10, 10, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(storedSelected(a), both);
    click(a, 60, 10, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(storedSelected(a), std::set<int>({moduleId(a, 2)}));
}

// Hovering highlights what the pointer is over and takes it off again.
TEST_F(IvraModeToolHitsTest, HoverHighlights)
{
    move(a, 3, 12);
    settle();
    EXPECT_TRUE(seam(a, 0).highlighted);
    ASSERT_EQ(tool().highlightedSeams().count(a), 1u);
    EXPECT_EQ(tool().highlightedSeams().at(a), std::vector<int>({seamId(a, 0)}));
    move(a, 10, 2);
    settle();
    EXPECT_FALSE(seam(a, 0).highlighted);
    EXPECT_TRUE(seam(a, 6).highlighted);
}

} // namespace IvraModeToolHitsTestCases
