/*
 * Drives the edit-topology tool with simulated mouse and key input on four tiles, then checks the
 * stored links, the command stack, the tool's selection and the drawn line types. Each test calls
 * show() and then enter() before its first gesture, because the node positions the gestures aim at
 * come from the attached tool. A stored link maps an output port to the next fixture: the tiles
 * link from port 255, the root fixture from port 0. The topology given to HalcyteOperations is
 * shared state, set in SetUp and cleared in TearDown.
 */
#include "canvas_interaction_fixture.h"

#include <widgets/canvas/scene/edit_topology_tool_factory.h>
#include <widgets/canvas/scene/halcyte_edit_topology_tool.h>
#include <widgets/canvas/scene/topology_node_item.h>

#include <appengine/halcyte_state.h>

#include <commands/operations/fixture_topology_access.h>

#include <halcyte_objects/fixture/fixture.h>

#include <QAction>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using CanvasInteractionFixture::CanvasInteractionTest;

// Tiles A to D in a row, far enough apart that their nodes and outlines do
// not meet, with the edit-topology tool the engine makes through its slot.
class EditTopologyToolTest : public CanvasInteractionTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns only from that function, so it is caught here
        // before the engine is used.
        ASSERT_NO_FATAL_FAILURE(CanvasInteractionTest::SetUp());
        // The factory must be installed before the next line calls it.
        installEditTopologyToolFactory(engine.factories);
        engine.processorUiCore->editTopologyTool = engine.factories.editTopologyTool(engine);
        // A borrowed pointer: the engine's slot keeps the tool. The cast gives null if the factory
        // made another type, which the assertion below catches.
        tool = dynamic_cast<HalcyteEditTopologyTool*>(engine.processorUiCore->editTopologyTool.get());
        ASSERT_NE(tool, nullptr);
        HalcyteOperations::setFixtureTopology(engine.fixtureTopology.get());
        a = tileAt(100, 100);
        b = tileAt(250, 100);
        c = tileAt(400, 100);
        e = tileAt(550, 100);
    }

    void TearDown() override
    {
        // The mode is left while the topology is still set. The shared pointer is then cleared
        // before the base fixture is torn down.
        if (machine().editTopologyState && machine().editTopologyState->active())
            post({EnterIdleModeEventType});
        HalcyteOperations::setFixtureTopology(nullptr);
        CanvasInteractionTest::TearDown();
    }

    // Its assertions return only from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    void enter()
    {
        post({EnterEditTopologyModeEventType});
        ASSERT_EQ(d().state(), CanvasScenePrivate::EditTopology);
        ASSERT_TRUE(tool->isAttached());
    }

    // A missing node gives the origin instead of a crash, so a gesture aimed at it lands at (0,
    // 0).
    QPointF at(unsigned int fixtureId, unsigned char port = 255) const
    {
        TopologyNodeItem const* const node = tool->node(fixtureId, port);
        return node ? node->pos() : QPointF();
    }

    // Hovers the node, presses it and moves past the drag distance.
    void startDrag(unsigned int fixtureId)
    {
        // Starting 20 units off makes the next move an entry into the node. The button is still
        // down on return, so the caller has to release it.
        move(at(fixtureId) + QPointF(-20, -20), Qt::NoModifier, Qt::NoButton);
        move(at(fixtureId), Qt::NoModifier, Qt::NoButton);
        press(at(fixtureId));
        move(at(fixtureId) + QPointF(30, 30));
    }

    void clickAt(QPointF const& point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        move(point + QPointF(-20, -20), Qt::NoModifier, Qt::NoButton);
        move(point, Qt::NoModifier, Qt::NoButton);
        press(point, modifiers);
        release(point, modifiers);
    }

    void doubleClickAt(QPointF const& point)
    {
        qint64 clock = 10000;
        // The clock is under the test's control: the second press comes 100 ticks after the first
        // click, however slowly the test runs.
        d().setClock([&clock] { return clock; });
        clickAt(point);
        clock += 100;
        mouse(QEvent::MouseButtonDblClick, point, Qt::LeftButton, Qt::LeftButton);
        release(point);
        // The earlier lambda refers to the local variable, so it must be replaced before this
        // function returns.
        d().setClock([] { return qint64(1000000); });
    }

    // Reads the stored fixture, not the drawn lines. An empty map means that no link leaves the
    // fixture.
    static std::map<quint8, unsigned int> linksOf(unsigned int fixtureId)
    {
        return stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId)->links();
    }

    // Keeps the tool's order, so the tests check the direction of a stretch as well as its
    // members.
    std::vector<unsigned int> selectedFixtures() const
    {
        std::vector<unsigned int> ids;
        for (TopologyNodeItem const* node : tool->selectedNodes())
            ids.push_back(node->fixtureId());
        return ids;
    }

    // The node must exist, so call this only while the tool is attached.
    bool shown(unsigned int fixtureId) const { return tool->node(fixtureId, 255)->isVisible(); }

    HalcyteEditTopologyTool* tool = nullptr;
    unsigned int a = 0;
    unsigned int b = 0;
    unsigned int c = 0;
    // The fourth tile, D in the class comment, is held in e because the name d belongs to d().
    unsigned int e = 0;
};

TEST_F(EditTopologyToolTest, DraggingFromAOverBToCLinksTheChainInOneCommandAndSelectsIt)
{
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(tool->nodeCount(), 4u);
    startDrag(a);
    ASSERT_TRUE(tool->isDrawing());
    move(at(b));
    // Moving off B without releasing leaves the drag open, with A and B fixed and C not yet
    // reached.
    move(at(b) + QPointF(0, 40));
    EXPECT_EQ(tool->pendingChain(), (std::list<unsigned int>{a, b})) << "passing through B fixes its segment";
    move(at(c));
    release(at(c));

    // Both links arrive as a single command, so one undo step covers the whole chain.
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(linksOf(a), (std::map<quint8, unsigned int>{{255, b}}));
    EXPECT_EQ(linksOf(b), (std::map<quint8, unsigned int>{{255, c}}));
    EXPECT_TRUE(linksOf(c).empty());
    EXPECT_EQ(selectedFixtures(), (std::vector<unsigned int>{a, b, c}));
    ASSERT_NE(tool->anchorStart(), nullptr);
    EXPECT_EQ(tool->anchorStart()->fixtureId(), a);
    EXPECT_EQ(tool->anchorEnd()->fixtureId(), c);
    EXPECT_TRUE(tool->anchorStart()->isSelected()) << "drawn red";
    EXPECT_TRUE(tool->anchorEnd()->isSelected());
    // B belongs to the tool's selection, yet only the two anchors have their items marked as
    // selected.
    EXPECT_FALSE(tool->node(b, 255)->isSelected());
    EXPECT_FALSE(tool->isDrawing());
    EXPECT_EQ(tool->pendingLines().count(), 0u);
    ASSERT_NE(d().links().line(a, 255), nullptr);
    EXPECT_EQ(d().links().line(a, 255)->type, FixtureLinkType::Selected);
}

TEST_F(EditTopologyToolTest, AReleaseOnEmptyCanvasRunsTheChainSoFarAndShowsTheNodesAgain)
{
    // With C already feeding E, a chain drawn from E back to C would close a loop.
    link(c, 255, e);
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_NO_FATAL_FAILURE(enter());
    startDrag(e);
    EXPECT_FALSE(shown(e)) << "in the chain";
    EXPECT_FALSE(shown(c)) << "upstream of the start";
    EXPECT_TRUE(shown(a));
    EXPECT_TRUE(shown(b));
    move(at(a));
    move(QPointF(300, 400));
    release(QPointF(300, 400));
    EXPECT_EQ(stack.count(), 1);
    // Only the segment that reached A is stored. The loose end at the release point adds no link.
    EXPECT_EQ(linksOf(e), (std::map<quint8, unsigned int>{{255, a}}));
    for (unsigned int id : {a, b, c, e})
        EXPECT_TRUE(shown(id)) << id;
}

TEST_F(EditTopologyToolTest, DoubleAndShiftClicksSelectAStretchAndReverseFollowsItsStart)
{
    unsigned int const root = addFixture(rootTemplate, layer, QPointF(100, 300));
    link(a, 255, b);
    link(b, 255, c);
    link(c, 255, e);
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_NO_FATAL_FAILURE(enter());

    doubleClickAt(at(b));
    // The click was on B, but the selection begins at A, the head of the string.
    EXPECT_EQ(selectedFixtures(), (std::vector<unsigned int>{a, b, c, e}));
    EXPECT_TRUE(tool->removeLinkAction()->isEnabled());
    EXPECT_TRUE(tool->reverseAction()->isEnabled());

    clickAt(at(b));
    EXPECT_TRUE(selectedFixtures().empty());
    EXPECT_EQ(tool->anchorStart()->fixtureId(), b) << "a click marks the anchor";
    clickAt(at(e), Qt::ShiftModifier);
    // The shift-click extends downstream from the anchor at B, so A stays out.
    EXPECT_EQ(selectedFixtures(), (std::vector<unsigned int>{b, c, e}));
    clickAt(at(a), Qt::ShiftModifier);
    EXPECT_TRUE(selectedFixtures().empty()) << "upstream of the anchor: a new press";
    EXPECT_FALSE(tool->removeLinkAction()->isEnabled());

    // A string that starts at a root-node port cannot be reversed.
    post({EnterIdleModeEventType});
    // The root link is added while the tool is out of its mode, and entering again picks it up.
    stack.clear();
    link(root, 0, a);
    ASSERT_NO_FATAL_FAILURE(enter());
    doubleClickAt(at(b));
    // Fatal, because front() on an empty list in the next line is undefined.
    ASSERT_FALSE(tool->selectedNodes().empty());
    EXPECT_EQ(tool->selectedNodes().front()->port(), 0);
    EXPECT_TRUE(tool->removeLinkAction()->isEnabled());
    EXPECT_FALSE(tool->reverseAction()->isEnabled());
}

TEST_F(EditTopologyToolTest, DeleteRemovesExactlyTheSelectedStretch)
{
    link(a, 255, b);
    link(b, 255, c);
    link(c, 255, e);
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_NO_FATAL_FAILURE(enter());
    // Three selected nodes span two links, A to B and B to C. The link from C to E lies outside
    // the stretch.
    clickAt(at(a));
    clickAt(at(c), Qt::ShiftModifier);
    ASSERT_EQ(selectedFixtures(), (std::vector<unsigned int>{a, b, c}));
    key(Qt::Key_Delete);
    EXPECT_EQ(stack.count(), 1);
    EXPECT_TRUE(linksOf(a).empty());
    EXPECT_TRUE(linksOf(b).empty());
    EXPECT_EQ(linksOf(c), (std::map<quint8, unsigned int>{{255, e}})) << "the link leaving the last node stays";
    EXPECT_TRUE(tool->selectedNodes().empty());
    EXPECT_FALSE(tool->removeLinkAction()->isEnabled());
}

TEST_F(EditTopologyToolTest, EscapeCancelsTheDragThenLeavesTheMode)
{
    // Switched off first, so the checks can tell that entering the mode turns it on and leaving
    // turns it off again.
    HalcyteActions::showTopology->setChecked(false);
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_TRUE(HalcyteActions::showTopology->isChecked());
    startDrag(a);
    ASSERT_TRUE(tool->isDrawing());
    key(Qt::Key_Escape);
    settle();
    EXPECT_FALSE(tool->isDrawing());
    EXPECT_EQ(d().state(), CanvasScenePrivate::EditTopology);
    EXPECT_EQ(stack.count(), 0);
    // Escape cancelled the drag with the button still down. This release finishes the gesture
    // before the second Escape.
    release(at(a) + QPointF(30, 30));
    key(Qt::Key_Escape);
    settle();
    EXPECT_EQ(d().state(), CanvasScenePrivate::Idle);
    EXPECT_FALSE(tool->isAttached());
    EXPECT_EQ(tool->nodeCount(), 0u);
    EXPECT_FALSE(HalcyteActions::showTopology->isChecked()) << "restored on leaving";
}

TEST_F(EditTopologyToolTest, ACyclicLinkMapEndsEveryWalk)
{
    link(a, 255, b);
    link(b, 255, c);
    link(c, 255, a);
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_NO_FATAL_FAILURE(enter());
    // The drag start looks upstream for the root node that feeds the string.
    startDrag(b);
    EXPECT_TRUE(tool->isDrawing());
    key(Qt::Key_Escape);
    release(at(b) + QPointF(30, 30));
    // A stretch round the cycle that never reaches its end selects nothing.
    tool->selectLines(a, 255, e);
    EXPECT_TRUE(tool->selectedNodes().empty());
    tool->selectLines(a, 255, c);
    EXPECT_EQ(selectedFixtures(), (std::vector<unsigned int>{a, b, c}));
    doubleClickAt(at(b));
    // A cycle has no head to start from, so the selection begins at the clicked node and ends
    // before returning to it.
    EXPECT_EQ(selectedFixtures(), (std::vector<unsigned int>{b, c, a})) << "the walk round the cycle stops once";
}

TEST_F(EditTopologyToolTest, ARejectedReverseKeepsTheSelectionAndClearingLeavesLinesPastItsEnd)
{
    link(a, 255, b);
    link(b, 255, c);
    link(c, 255, e);
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_NO_FATAL_FAILURE(enter());
    tool->selectLines(a, 255, c);
    ASSERT_EQ(selectedFixtures(), (std::vector<unsigned int>{a, b, c}));
    // The later checks are relative to this count.
    int const commands = stack.count();
    // Without a topology the reversal is rejected.
    HalcyteOperations::setFixtureTopology(nullptr);
    tool->reverseSelectedLines();
    // Put back at once, since the second reversal below needs it to succeed.
    HalcyteOperations::setFixtureTopology(engine.fixtureTopology.get());
    EXPECT_EQ(stack.count(), commands);
    EXPECT_EQ(selectedFixtures(), (std::vector<unsigned int>{a, b, c}));
    ASSERT_NE(tool->anchorStart(), nullptr);
    EXPECT_EQ(tool->anchorStart()->fixtureId(), a);
    EXPECT_EQ(d().links().line(a, 255)->type, FixtureLinkType::Selected);

    // The line out of the stretch's last node was never selected.
    d().links().line(c, 255)->type = FixtureLinkType::Placed;
    tool->clearSelection();
    // Lines inside the stretch return to Normal. The line out of C keeps the Placed mark set
    // above, which shows that clearing did not touch it.
    EXPECT_EQ(d().links().line(a, 255)->type, FixtureLinkType::Normal);
    EXPECT_EQ(d().links().line(b, 255)->type, FixtureLinkType::Normal);
    EXPECT_EQ(d().links().line(c, 255)->type, FixtureLinkType::Placed);

    tool->selectLines(a, 255, c);
    tool->reverseSelectedLines();
    // The same call now adds exactly one command, and a successful reversal also drops the
    // selection and its anchor.
    EXPECT_EQ(stack.count(), commands + 1);
    EXPECT_TRUE(tool->selectedNodes().empty());
    EXPECT_EQ(tool->anchorStart(), nullptr);
    for (unsigned int id : {a, b, c, e}) {
        // A fixture with no outgoing line gives null, and the reversal changes which fixtures have
        // one, so each is tested first.
        if (CanvasLines::Line const* const line = d().links().line(id, 255)) {
            EXPECT_NE(line->type, FixtureLinkType::Selected) << id;
        }
    }
}

} // namespace
