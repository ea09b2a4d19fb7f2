/*
 * Drives the topology scene with database changes, selections and simulated mouse events, then
 * checks item rectangles, visibility, signals and drawn pixels. Most tests call build, place
 * panels with arrive and then change loops, the loop mask or trunk modes. The last test skips
 * build and installs the parts instead, so that a configuration makes its own scene. Expected
 * rectangles are literal scene coordinates, so a change to the layout sizes fails several tests at
 * once.
 */
#include "network_topology_database.h"

#include <widgets/network_topology/network_topology_parts.h>
#include <widgets/network_topology/network_topology_view.h>
#include <widgets/network_topology/network_topology_widget.h>
#include <widgets/network_topology/processor_scene_item.h>

#include <widgets/main_widget/main_widget_parts.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

using Internals = NetworkTopologySceneInternals;

class NetworkTopologySceneTest : public NetworkTopologyDatabaseTest
{
protected:
    // Mouse tests give scene coordinates; converting them here keeps the tests independent of
    // where the view places the scene.
    QPoint viewPoint(QPointF const& scenePoint) const { return m_view->mapFromScene(scenePoint); }

    // A graphics view receives its mouse events on the viewport, not on itself, so the move is
    // sent there.
    void hover(QPointF const& scenePoint) { QTest::mouseMove(m_view->viewport(), viewPoint(scenePoint)); }

    // The scene's item list mixes all item kinds, so the processor is found by its type; null when
    // there is none.
    ProcessorSceneItem* processorItem() const
    {
        for (QGraphicsItem* item : m_scene->items())
            if (auto* processor = dynamic_cast<ProcessorSceneItem*>(item))
                return processor;
        return nullptr;
    }
};

} // namespace

// One trunk: the processor and the units only, no VQ boxes even with panels
// on the trunk; units 419 apart, position 0 placed as 1; an output box under
// its cell with its line from the unit.
TEST_F(NetworkTopologySceneTest, PlacingOnOneTrunk)
{
    ASSERT_NO_FATAL_FAILURE(build(1));
    arrive({{10, unit(PanelInterface(0, 1), 0x100)},
            {11, unit(PanelInterface(0, 2), 0x101)},
            {12, unit(PanelInterface(0, 0), 0x102)},
            {20, receiver(PanelInterface(1, 1), 0x200)},
            {21, receiver(PanelInterface(0, 0), 0x201)}});
    ASSERT_TRUE(processorItem());
    EXPECT_EQ(processorItem()->boundingRect(), QRectF(4, 4, 60, 150));
    EXPECT_TRUE(m_scene->vqItems().empty());
    // Position p starts at 103 + 419 * (p - 1), so position 1 is at 103 and position 2 at 522.
    EXPECT_EQ(m_scene->quibItem(10)->boundingRect(), QRectF(103, 4, 380, 60));
    EXPECT_EQ(m_scene->quibItem(11)->boundingRect(), QRectF(522, 4, 380, 60));
    EXPECT_EQ(m_scene->quibItem(12)->boundingRect(), QRectF(103, 4, 380, 60));
    ASSERT_EQ(m_scene->outputItems(10).size(), 4u);

    // Index 1 is the second cell, 38 wide: 103 + 38 = 141. Receiver 20 on interface (1, 1) is the
    // one panel counted here.
    Z7PanelSceneItem const* const second = output(10, 1);
    EXPECT_EQ(second->panelCount(), 1u);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->boundingRect(), QRectF(141, 64, 38, 90));
    EXPECT_EQ(second->panelRect(), QRectF(145, 94, 29, 29));
    // The line runs from the unit's bottom edge, 4 + 60 = 64, to the top of the box at 94.
    EXPECT_EQ(second->topologyLine(), QLineF(160.5, 64, 160.5, 94));
    // Receiver 21 is on (0, 0) and this output on (0, 1), so it is not counted here, although
    // position 0 is drawn in the same place as position 1.
    EXPECT_FALSE(output(10, 0)->isVisible()) << "no panels, no box";
    // Row and column count from 0 here: two units of 380 and three gaps of 39 after x = 64 give
    // 941, and row 1 lies 150 below row 0.
    EXPECT_EQ(Internals::itemPosition(1, 2), QPointF(64 + 760 + 117, 154));

    // A unit removed takes its outputs along.
    Archive::ArrayChange<Panel> const gone = removePanels({11});
    m_scene->onPanelArrayChange(gone);
    EXPECT_FALSE(m_scene->quibItem(11));
    // An unknown unit gives an empty list, so callers need no check that the unit exists.
    EXPECT_TRUE(m_scene->outputItems(11).empty());
}

// A unit whose interface changes moves, and its output boxes with it.
TEST_F(NetworkTopologySceneTest, AMovedUnitRebuildsItsOutputs)
{
    ASSERT_NO_FATAL_FAILURE(build(2));
    arrive({{10, unit(PanelInterface(0, 1), 0x100)}});
    // Output 4 belongs to trunk 1, since 4 / 4 = 1, so the unit changes row as well as position: x
    // goes from 103 to 522 and y from 4 to 154.
    Archive::ArrayChange<Panel> const moved =
        modifyPanel(10, [](Panel& panel) { panel.setInterface(PanelInterface(4, 2)); });
    m_topology.onPanelArrayChange(moved);
    m_scene->onPanelArrayChange(moved);
    EXPECT_EQ(m_scene->quibItem(10)->boundingRect(), QRectF(522, 154, 380, 60));
    ASSERT_EQ(m_scene->outputItems(10).size(), 4u);
    // The unit now starts at output 4, so index 2 is output 6. Its cell lies two widths of 38 to
    // the right, 76, and below the unit at 154 + 60 = 214.
    EXPECT_EQ(output(10, 2)->panelInterface(), PanelInterface(6, 2));
    EXPECT_EQ(output(10, 2)->boundingRect().topLeft(), QPointF(522 + 76, 214));
}

// A complete loop shares one box between the rows, reached by two lines; an
// open loop gives each end its own box, 16 from the shared place. Enabling
// the loop moves the backup trunk's boxes above their unit, items kept.
TEST_F(NetworkTopologySceneTest, CompleteAndOpenLoops)
{
    ASSERT_NO_FATAL_FAILURE(build(2));
    arrive({{10, unit(PanelInterface(0, 1), 0x100)},
            {11, unit(PanelInterface(4, 1), 0x101)},
            {20, receiver(PanelInterface(0, 1), 0x200)},
            {21, receiver(PanelInterface(4, 1), 0x201)}});
    // Both pointers are held across the mask change, so that the comparisons below notice an item
    // being replaced instead of updated.
    Z7PanelSceneItem* const primary = output(10, 0);
    Z7PanelSceneItem* const backup = output(11, 0);
    EXPECT_EQ(backup->boundingRect(), QRectF(103, 214, 38, 90)) << "below its unit while the loop is off";

    setLoops({{PanelInterface(0, 1), {PanelInterface(4, 1)}}, {PanelInterface(4, 1), {PanelInterface(0, 1)}}});
    // Created after the loop state is set, so the count covers the mask change alone.
    QSignalSpy loops(m_scene->internals().get(), &Internals::redundantLoopsChanged);
    // Bit 0 enables the loop of outputs 0 and 4; the trunk loop, bit 16, stays off.
    setLoopMask(1);
    EXPECT_EQ(loops.count(), 1);
    EXPECT_EQ(output(10, 0), primary);
    EXPECT_EQ(output(11, 0), backup);
    EXPECT_EQ(primary->redundancyType(), 1);
    EXPECT_EQ(backup->redundancyType(), 2);
    EXPECT_EQ(backup->cableState(), 0);
    // The item fills the space between the rows: it is 90 high and ends at 154, where its unit
    // begins.
    EXPECT_EQ(backup->boundingRect(), QRectF(103, 64, 38, 90)) << "above its unit";
    // One enabled output loop is enough to give the unit the backup role, as the trunk loop is not
    // set.
    EXPECT_EQ(m_scene->quibItem(11)->redundancyType(), 2);
    EXPECT_EQ(primary->panelRect(), backup->panelRect()) << "one shared box";
    EXPECT_EQ(primary->panelRect(), QRectF(107, 94, 29, 29));
    EXPECT_TRUE(primary->isVisible());
    // The shared box is drawn once, by the primary, while the hidden backup still contributes its
    // line.
    EXPECT_FALSE(backup->isVisible());
    EXPECT_TRUE(backup->isTopologyLineVisible());
    // This line runs upwards, from just above the unit at 154 to just below the box, which ends at
    // 94 + 29 = 123.
    EXPECT_EQ(backup->topologyLine(), QLineF(122.5, 153, 122.5, 124));

    // The same loop state again changes nothing.
    QSignalSpy states(m_scene->internals().get(), &Internals::redundantLoopStatesChanged);
    setLoops({{PanelInterface(0, 1), {PanelInterface(4, 1)}}, {PanelInterface(4, 1), {PanelInterface(0, 1)}}});
    EXPECT_EQ(states.count(), 0);

    // No loop cable: two boxes, each pulled towards its own unit.
    setLoops({{PanelInterface(0, 1), {}}, {PanelInterface(4, 1), {}}});
    // Both ends changed in one call, yet one signal is expected.
    EXPECT_EQ(states.count(), 1);
    EXPECT_EQ(primary->cableState(), 1);
    // From the shared place at 94, the primary moves up to 78 and the backup down to 110. The
    // upper box ends at 78 + 29 = 107, so the two no longer overlap.
    EXPECT_EQ(primary->panelRect(), QRectF(107, 78, 29, 29));
    EXPECT_EQ(backup->panelRect(), QRectF(107, 110, 29, 29));
    EXPECT_TRUE(primary->isVisible());
}

// Resting on an output label hovers it; a wrongly cabled output draws red
// arrows to each interface that receives it, a complete loop none; the
// name area clears the hover.
TEST_F(NetworkTopologySceneTest, HoverArrows)
{
    ASSERT_NO_FATAL_FAILURE(build(2));
    arrive({{10, unit(PanelInterface(0, 1), 0x100)}, {11, unit(PanelInterface(4, 1), 0x101)}});
    // Output 0 is cabled correctly to output 4. Output 1 reaches its partner 5 but also 6, which
    // makes it a one-to-many case.
    setLoops({{PanelInterface(0, 1), {PanelInterface(4, 1)}},
              {PanelInterface(4, 1), {PanelInterface(0, 1)}},
              {PanelInterface(1, 1), {PanelInterface(5, 1), PanelInterface(6, 1)}}});
    setLoopMask(1);
    QColor const red = HalcyteColours::red;
    EXPECT_EQ(countColour(picture(), red), 0);

    QSignalSpy hovers(m_scene->internals().get(), &Internals::hoverInterfaceChanged);
    // The middle of the first 38-wide cell, near the bottom of the 60-high unit, where the output
    // labels are.
    hover(QPointF(103 + 19, 4 + 55));
    EXPECT_EQ(m_scene->internals()->hoveredInterface(), PanelInterface(0, 1));
    EXPECT_EQ(countColour(picture(), red), 0) << "a complete loop draws nothing";

    hover(QPointF(103 + 38 + 19, 4 + 55));
    EXPECT_EQ(m_scene->internals()->hoveredInterface(), PanelInterface(1, 1));
    // The first hover gave one signal and the move to the next label two more.
    EXPECT_EQ(hovers.count(), 3) << "the old one cleared, the new one set";
    QImage const arrows = picture();
    EXPECT_GT(countColour(arrows, red), 0);
    QPointF const from = m_scene->internals()->getInterfacePos(PanelInterface(1, 1));
    // Interface (5, 1) is the proper partner of (1, 1), yet it gets an arrow like the stray (6,
    // 1), because the output as a whole is wrongly cabled.
    for (PanelInterface const& rx : {PanelInterface(5, 1), PanelInterface(6, 1)}) {
        QPointF const to = m_scene->internals()->getInterfacePos(rx);
        // Just short of the arrow's point, inside its head.
        QPointF const head = to + (from - to) * (4.0 / QLineF(from, to).length()) + QPointF(0.5, 0.5);
        EXPECT_EQ(arrows.pixelColor(head.toPoint()), red) << rx.output;
    }

    hover(QPointF(103 + 38 + 19, 4 + 10));
    // The cleared state is a particular interface value, so it is compared with noInterface() and
    // not with null.
    EXPECT_EQ(m_scene->internals()->hoveredInterface(), Internals::noInterface());
    EXPECT_EQ(countColour(picture(), red), 0);
}

// The application's selection reaches the unit items, and clicks on the
// items reach the application's selection: Ctrl adds, a plain click replaces.
TEST_F(NetworkTopologySceneTest, SelectionBothWays)
{
    ASSERT_NO_FATAL_FAILURE(build(1));
    arrive({{10, unit(PanelInterface(0, 1), 0x100)}, {11, unit(PanelInterface(0, 2), 0x101)}});
    HalcyteSelectionManager* const manager = HalcyteSelectionManager::get();
    // This direction relies on the selectionChanged connection made in build.
    manager->selectPanel(10, SelectionManager::ClearAndSelect);
    EXPECT_TRUE(m_scene->quibItem(10)->isSelected());
    EXPECT_FALSE(m_scene->quibItem(11)->isSelected());

    // Halfway along the second unit and well above its output labels.
    QPoint const onSecond = viewPoint(QPointF(522 + 190, 4 + 20));
    // Unit 10 was selected through the manager, so this click also shows that the scene adds to a
    // selection it did not start.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::ControlModifier, onSecond);
    EXPECT_TRUE(manager->isSelected(Halcyte::PANEL_ARRAY_ID, 10));
    EXPECT_TRUE(manager->isSelected(Halcyte::PANEL_ARRAY_ID, 11));

    QPoint const onFirst = viewPoint(QPointF(103 + 190, 4 + 20));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, onFirst);
    EXPECT_TRUE(manager->isSelected(Halcyte::PANEL_ARRAY_ID, 10));
    EXPECT_FALSE(manager->isSelected(Halcyte::PANEL_ARRAY_ID, 11));
    EXPECT_FALSE(m_scene->quibItem(11)->isSelected());

    manager->clear(Halcyte::PANEL_ARRAY_ID);
    EXPECT_FALSE(m_scene->quibItem(10)->isSelected());
}

// Direct-connect trunks show their VQ box; the backup trunk of an enabled
// trunk loop hides its box and the primary's moves half a row lower.
TEST_F(NetworkTopologySceneTest, VQBoxesFollowTrunkModesAndLoops)
{
    ASSERT_NO_FATAL_FAILURE(build(2));
    // The receivers are on outputs 0 and 4, one for each trunk, and no units are present.
    arrive({{20, receiver(PanelInterface(0, 0), 0x200)}, {21, receiver(PanelInterface(4, 0), 0x201)}});
    // The boxes exist from the start, one for each trunk, and are only hidden; the size is
    // asserted before the list is indexed.
    ASSERT_EQ(m_scene->vqItems().size(), 2u);
    VQPanelSceneItem* const first = m_scene->vqItems()[0];
    VQPanelSceneItem* const second = m_scene->vqItems()[1];
    EXPECT_FALSE(first->isVisible()) << "not in direct-connect mode";

    // Both modes change in one edit, so the scene hears of them in a single signal.
    setNetwork([](PanelNetworkState& state) {
        state.setTrunkDistributionMode(0, PanelNetworkState::TrunkDistributionMode::Vq);
        state.setTrunkDistributionMode(1, PanelNetworkState::TrunkDistributionMode::Vq);
    });
    // The counts are brought up to date by this call before panelCount() is read.
    m_scene->refreshVQPanelsCounts();
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(first->panelCount(), 1u);
    EXPECT_EQ(second->boundingRect(), QRectF(103, 154, 60, 60));

    // Bit 16 is the loop of trunks 0 and 1 on the test platform, 16 + 0 / 2.
    setLoopMask(1u << 16);
    EXPECT_EQ(first->redundancyType(), 1);
    EXPECT_EQ(second->redundancyType(), 2);
    EXPECT_FALSE(second->isVisible());
    // Rows are 150 apart, so half a row moves the box from y = 4 to 79.
    EXPECT_EQ(first->boundingRect(), QRectF(103, 79, 60, 60));
}

// The installed parts: each configuration built for the interface makes its
// scene, and the Topology page shows it.
TEST_F(NetworkTopologySceneTest, PartsMakeTheSceneAndThePage)
{
    // The parts go into a shared registry that outlives this test, so they are taken out again at
    // the end.
    installNetworkTopologyParts(MainWidgetParts::get());
    auto definition = std::make_shared<TopologyTestDefinition>(2);
    // The configuration is handed only the engine, so this test fills the engine's own topology
    // and monitor instead of using the fixture's.
    m_engine.panelTopology = std::make_unique<PanelTopology>();
    m_engine.panelTopology->setPlatformDefinition(definition);
    m_engine.redundancyErrorMonitor = std::make_unique<RedundancyErrorMonitor>();
    {
        // The enclosing block destroys the configuration and the page before the parts are
        // uninstalled and the engine's models are reset.
        class Family : public PlatformConfiguration
        {
        public:
            // The second argument is true here but false in TopologyTestConfiguration, whose tests
            // construct the scene themselves.
            Family(HalcyteAppEngine& engine, std::shared_ptr<PlatformDefinition> d)
                : PlatformConfiguration(false, true, engine, std::move(d), nullptr)
            {
            }
            std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
            PipelineTileGroup getPipelineSystemGroup() override { return {}; }
        };
        auto family = std::make_shared<Family>(m_engine, definition);
        ASSERT_TRUE(family->networkTopologyScene());
        // As a QObject child, the scene is deleted together with its configuration and needs no
        // reset here.
        EXPECT_EQ(family->networkTopologyScene()->parent(), family.get());
        std::unique_ptr<MainWidgetPanel> const page(MainWidgetParts::get().networkTopologyWidget(m_engine, nullptr));
        auto* const widget = dynamic_cast<NetworkTopologyWidget*>(page.get());
        ASSERT_TRUE(widget);
        widget->setPlatformConfiguration(family);
        EXPECT_EQ(widget->view()->scene(), family->networkTopologyScene());
        family->onProjectOpened(m_engine);
        // No panels are stored, so there are no units or outputs; hidden boxes still count as
        // items.
        EXPECT_EQ(family->networkTopologyScene()->items().size(), 1 + 2) << "the processor and two VQ boxes";
        family->onProjectClosed(m_engine);
        EXPECT_TRUE(family->networkTopologyScene()->items().isEmpty());
        // Taking the configuration away must detach the scene while the page itself lives on.
        widget->setPlatformConfiguration(nullptr);
        EXPECT_FALSE(widget->view()->scene());
    }
    uninstallNetworkTopologyParts();
    // The factory is emptied explicitly too, so later tests in the same process do not find it.
    MainWidgetParts::get().networkTopologyWidget = {};
    m_engine.redundancyErrorMonitor.reset();
    m_engine.panelTopology.reset();
}
