#include "ivra_mode_tool_fixture.h"

#include <modal_answer.h>

#include <QGraphicsView>
#include <QTest>

#include <memory>

namespace IvraModeToolNavigationTestCases {

using namespace IvraModeToolFixture;
using namespace CanvasSceneFixture;
using Mode = Halcyte::IvraModes;
using Edge = Halcyte::IvraEdges;

// Vertical seams are numbered column by column (x × rows + y), then the
// horizontal ones.
class IvraModeToolNavigationTest : public HalcyteIvraModeToolTest
{
protected:
    void TearDown() override
    {
        view.reset();
        HalcyteIvraModeToolTest::TearDown();
    }

    // Stores the adjacency, opens the project and enters the mode.
    void enter(std::map<quint32, IvraAdjacentFixtures::NeighbourList> const& neighbours)
    {
        edit([&neighbours] {
            auto* adjacency = new IvraAdjacentFixtures;
            adjacency->adjacent = neighbours;
            put(Halcyte::ivraAdjacentFixturesTag, adjacency);
        });
        openConfigured();
        post({EnterIvraModeEventType});
        ASSERT_TRUE(tool().isInitialised());
        view = std::make_unique<QGraphicsView>(scene);
        view->show();
        settle();
    }

    void select(FixtureToIvraMap toSelect)
    {
        FixtureToIvraMap none;
        tool().setItemsSelection(toSelect, none);
    }
    void press(int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    // The tool's selection without the fixtures left empty.
    FixtureToIvraMap selected()
    {
        FixtureToIvraMap out;
        for (auto const& [fixtureId, ids] : tool().selectedSeams())
            if (!ids.empty()) {
                out[fixtureId] = ids;
                std::sort(out[fixtureId].begin(), out[fixtureId].end());
            }
        return out;
    }
    static int seamId(unsigned int fixtureId, int n) { return Halcyte::ivraSeamBase(fixtureId) + n; }

    std::unique_ptr<QGraphicsView> view;
};

// In a panel-edge mode the right arrow jumps a whole panel to the next edge
// seam, taking its twin along; with inner seams it moves one column.
TEST_F(IvraModeToolNavigationTest, EdgeModeJumpsAPanel)
{
    unsigned int const a = addGridFixture(QPointF(100, 100), NodeAddress(5) << 16, {}, wideTemplate);
    unsigned int const b = addGridFixture(QPointF(180, 100), NodeAddress(6) << 16, {}, wideTemplate);
    ASSERT_NO_FATAL_FAILURE(
        enter({{a, {{b, int(Edge::LastColumnLine), 0}}}, {b, {{a, int(Edge::FirstColumnLine), 0}}}}));
    setMode(Mode::AllEdgeSeams);
    select({{a, {seamId(a, 0)}}});
    press(Qt::Key_Right);
    EXPECT_EQ(selected(), FixtureToIvraMap({{a, {seamId(a, 4)}}, {b, {seamId(b, 0)}}}));
    EXPECT_TRUE(seam(a, 4).selected);
    EXPECT_TRUE(seam(b, 0).selected);
    EXPECT_FALSE(seam(a, 0).selected);

    tool().deselectAll();
    setMode(Mode::AllSeams);
    select({{a, {seamId(a, 0)}}});
    press(Qt::Key_Right);
    EXPECT_EQ(selected(), FixtureToIvraMap({{a, {seamId(a, 2)}}}));
}

// Off the right edge the seam enters the neighbour on that edge; of two,
// the one listed last.
TEST_F(IvraModeToolNavigationTest, CrossingTakesTheLastListedNeighbour)
{
    unsigned int const a = addGridFixture(QPointF(100, 100), NodeAddress(5) << 16, {}, wideTemplate);
    unsigned int const b = addGridFixture(QPointF(180, 100), NodeAddress(6) << 16, {}, wideTemplate);
    unsigned int const c = addGridFixture(QPointF(180, 300), NodeAddress(7) << 16, {}, wideTemplate);
    ASSERT_NO_FATAL_FAILURE(
        enter({{a, {{b, int(Edge::LastColumnLine), 0}, {c, int(Edge::LastColumnLine), 0}}}}));
    select({{a, {seamId(a, 4)}}});
    press(Qt::Key_Right);
    EXPECT_EQ(selected(), FixtureToIvraMap({{c, {seamId(c, 2)}}}));
    EXPECT_FALSE(seam(a, 4).selected);
    EXPECT_TRUE(seam(c, 2).selected);
}

// An edge seam that cannot move is deselected when its twin moves away;
// when the twin does not move, the whole move is refused.
TEST_F(IvraModeToolNavigationTest, EdgeSeamFollowsItsTwinOrRefuses)
{
    unsigned int const a = addGridFixture(QPointF(100, 100), NodeAddress(5) << 16, {}, tallTemplate);
    unsigned int const b = addGridFixture(QPointF(180, 100), NodeAddress(6) << 16, {}, wideTemplate);
    ASSERT_NO_FATAL_FAILURE(
        enter({{a, {{b, int(Edge::LastColumnLine), 0}}}, {b, {{a, int(Edge::FirstColumnLine), 0}}}}));
    // a's right seam of row 1 (2 × 4 + 1) and its twin, b's left seam of row 1.
    select({{a, {seamId(a, 9)}}, {b, {seamId(b, 1)}}});
    press(Qt::Key_Down);
    EXPECT_EQ(selected(), FixtureToIvraMap({{a, {seamId(a, 10)}}}));
    EXPECT_FALSE(seam(b, 1).selected);

    tool().deselectAll();
    select({{b, {seamId(b, 1)}}});
    press(Qt::Key_Down);
    EXPECT_EQ(selected(), FixtureToIvraMap({{b, {seamId(b, 1)}}}));
    EXPECT_TRUE(seam(b, 1).selected);
}

// A switch key turns a vertical seam into the horizontal one at its lower
// end; the other switch key returns to it. Not with two separate seams, nor
// in a mode of one seam kind.
TEST_F(IvraModeToolNavigationTest, SwitchKeyTwiceReturns)
{
    unsigned int const a = addGridFixture(QPointF(100, 100), NodeAddress(5) << 16, {}, wideTemplate);
    ASSERT_NO_FATAL_FAILURE(enter({}));
    select({{a, {seamId(a, 2)}}});
    press(Qt::Key_QuoteLeft);
    // The horizontal seam (1, 1): 6 + 1 × 3 + 1.
    EXPECT_EQ(selected(), FixtureToIvraMap({{a, {seamId(a, 10)}}}));
    press(Qt::Key_section);
    EXPECT_EQ(selected(), FixtureToIvraMap({{a, {seamId(a, 2)}}}));

    select({{a, {seamId(a, 6)}}});
    press(Qt::Key_QuoteLeft);
    EXPECT_EQ(selected(), FixtureToIvraMap({{a, {seamId(a, 2), seamId(a, 6)}}}));
    tool().deselectAll();
    setMode(Mode::VerticalSeams);
    select({{a, {seamId(a, 2)}}});
    press(Qt::Key_section);
    EXPECT_EQ(selected(), FixtureToIvraMap({{a, {seamId(a, 2)}}}));
}

// Leaving asks; Cancel keeps the mode, Ok takes the tool down.
TEST_F(IvraModeToolNavigationTest, ExitAsks)
{
    addGridFixture(QPointF(100, 100), NodeAddress(5) << 16, {}, wideTemplate);
    ASSERT_NO_FATAL_FAILURE(enter({}));
    QString title;
    QString text;
    ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        ModalAnswer::click(box, box->button(QMessageBox::Cancel));
    });
    EXPECT_FALSE(tool().exitIvraMode(QStringLiteral("Leave now?")));
    EXPECT_EQ(title, QStringLiteral("Exit IVRA Mode"));
    EXPECT_EQ(text, QStringLiteral("Leave now?"));
    EXPECT_TRUE(tool().isInitialised());
    ModalAnswer::next<QMessageBox>([](QMessageBox* box) { ModalAnswer::click(box, box->button(QMessageBox::Ok)); });
    EXPECT_TRUE(tool().exitIvraMode(QStringLiteral("Leave now?")));
    EXPECT_FALSE(tool().isInitialised());
}

// Hiding a layer in module mode drops its fixtures' modules from the
// tool's lists and deselects them in the stored items.
TEST_F(IvraModeToolNavigationTest, HidingALayerDropsItsModules)
{
    unsigned int const a = addGridFixture(QPointF(100, 100), NodeAddress(5) << 16, {}, wideTemplate);
    ASSERT_NO_FATAL_FAILURE(enter({}));
    setMode(Mode::Modules);
    int const module = Halcyte::ivraModuleBase(a) + 1;
    select({{a, {module}}});
    ASSERT_TRUE(items(a)->modules()[1].selected);
    std::size_t const redraws = link.redraws.size();
    d().layerItem(layer)->setVisible(false);
    tool().layerVisibilityChanged(layer);
    settle();
    EXPECT_TRUE(tool().selectedModules().at(a).empty());
    EXPECT_FALSE(items(a)->modules()[1].selected);
    ASSERT_EQ(link.redraws.size(), redraws + 1);
    EXPECT_EQ(link.redraws.back().x, -1.0);
}

} // namespace IvraModeToolNavigationTestCases
