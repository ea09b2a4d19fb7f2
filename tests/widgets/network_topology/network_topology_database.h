/*
 * Builds the fixture for the topology scene tests: a small platform whose trunk and loop
 * arithmetic can be worked out by hand, and a test base that holds the database objects, models,
 * scene and view. SetUp fills the database, and a test then calls build before arrive, setLoopMask
 * or setNetwork, because those pass changes to the scene that build creates. Each of these helpers
 * commits to the database first, then tells the models, and the scene last. The scene can
 * afterwards be drawn to an image and its pixels counted.
 */
#pragma once

// A project database with the network objects, a platform of two trunks of
// four outputs each (trunk 0's outputs loop with trunk 1's), the engine's
// panel topology and redundancy monitor, and a network topology scene shown
// in a real view. Helpers write units, panels, the loop mask, the channel
// loop state and the trunk modes as the processor's replication would and
// hand the changes on as the application's dispatch does. Header only.

#include "../../models/errors/error_model_database.h"

#include <widgets/network_topology/network_topology_scene.h>
#include <widgets/network_topology/network_topology_scene_internals.h>
#include <widgets/network_topology/quib_scene_item.h>
#include <widgets/network_topology/vq_panel_scene_item.h>
#include <widgets/network_topology/z7_panel_scene_item.h>

#include <platform_configurations/platform_configuration.h>
#include <platform_configurations/w6_platform_definition.h>

#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_selection_manager.h>
#include <standalone_property_widget_list.h>

#include <appengine/topology/panel_topology.h>
#include <appengine/topology/redundancy_error_monitor.h>

#include <halcyte_objects/panel/channel_loop_state.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/platform/cable_redundancy_state.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/quib/quib_configuration.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <QGraphicsView>
#include <QTest>

#include <memory>

// Trunks of four outputs named "1" to "4"; output o of trunk 0 and output
// o + 4 of trunk 1 form loop o; the trunk pair forms loop 16. The cabling
// is judged from the channel loop state as a processor would.
class TopologyTestDefinition : public W6PlatformDefinition
{
public:
    explicit TopologyTestDefinition(unsigned int trunks)
        : m_trunks(trunks)
    {
        setOutputCount(4 * trunks);
    }
    unsigned int getTrunkCount() const override { return m_trunks; }
    unsigned int getOutputsPerTrunk() const override { return 4; }
    unsigned int getTrunkIndexForOutputIndex(unsigned int output) const override { return output / 4; }
    QString getOutputName(unsigned int output) const override { return QString::number(output % 4 + 1); }
    QString getTrunkName(unsigned int trunk) const override { return QString(QChar('A' + int(trunk))); }
    // Eight outputs make up a trunk pair, so output / 8 picks the pair and output % 4 the loop
    // within it: outputs 1 and 5 both give loop 1, and output 9 gives loop 5.
    unsigned int getRedundantLoopIndex(unsigned int output) const override { return output % 4 + 4 * (output / 8); }
    // Trunk loops share one mask with the output loops and start at bit 16: trunks 0 and 1 give
    // 16, trunk 2 gives 17. Output loops stay below that up to output 31, which gives 15.
    unsigned int getLoopOutputIndex(unsigned int trunk) const override { return 16 + trunk / 2; }
    // Flipping bit 2 works in both directions: 1 becomes 5, and 5 becomes 1.
    unsigned int getBackupOutputIndex(unsigned int output) const override { return output ^ 4u; }
    // Clearing bit 2 folds a backup output onto its primary, but only while its loop is enabled.
    // With mask 1, output 4 gives 0, while output 5 stays 5 because its loop is bit 1.
    unsigned int getPrimaryOutputIndex(unsigned int output, unsigned int mask) const override
    {
        bool const enabled = (mask >> getRedundantLoopIndex(output)) & 1u;
        return enabled ? output & ~4u : output;
    }
    // The same folding on the lowest bit of the trunk: with bit 16 set, trunk 1 gives 0.
    unsigned int getPrimaryTrunkIndex(unsigned int trunk, unsigned int mask) const override
    {
        bool const enabled = (mask >> getLoopOutputIndex(trunk)) & 1u;
        return enabled ? trunk & ~1u : trunk;
    }
    using W6PlatformDefinition::getCableRedundancyState;
    // The using declaration above keeps the base class's overloads of this name visible, which
    // this override would otherwise hide.
    CableRedundancyState getCableRedundancyState(PanelInterface const& tx,
                                                 ChannelLoopState const& loopState) const override
    {
        ChannelLoopState::InterfaceSet const& rx = loopState.getRxInterfaces(tx);
        // The empty set has to be dealt with first, since the last step dereferences begin().
        if (rx.empty())
            return CableRedundancyState::NoLoop;
        // Several receivers count as one-to-many even when the right partner is among them.
        if (rx.size() > 1)
            return CableRedundancyState::OneToMany;
        // The partner must also have the same position: (0, 1) expects (4, 1), so (4, 2) and (5,
        // 1) are both incorrect loops.
        PanelInterface const partner(tx.output ^ 4u, tx.quibIndex);
        return *rx.begin() == partner ? CableRedundancyState::Loop : CableRedundancyState::IncorrectLoop;
    }

private:
    unsigned int m_trunks;
};

class TopologyTestConfiguration : public PlatformConfiguration
{
public:
    TopologyTestConfiguration(HalcyteAppEngine& engine, std::shared_ptr<PlatformDefinition> definition)
        : PlatformConfiguration(false, false, engine, std::move(definition), nullptr)
    {
    }
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
};

class NetworkTopologyDatabaseTest : public ErrorModelDatabaseTest
{
public:
    // The template stored in SetUp and the panels made by receiver() must carry the same key, or
    // the receivers would have no template in the project.
    static constexpr FixTemplateKey panelKey{0x32c, 1, 1};

protected:
    void SetUp() override
    {
        // A fatal failure in a called function returns only from that function, so the macro is
        // what stops this one as well.
        ASSERT_NO_FATAL_FAILURE(ErrorModelDatabaseTest::SetUp());
        // All the objects below go in under this one context and are committed together.
        m_db->createContext();
        addAt(Halcyte::panelNetworkStateTag, new PanelNetworkState(2));
        addAt(Halcyte::quibConfigurationTag, new QuibConfiguration);
        addAt(Halcyte::projectPropertiesTag, new ProjectProperties);
        // The receiver-card type, known to the project, so that the topology counts its panels.
        auto* tracker = new FixtureUsageTracker;
        auto* type = new FixtureTemplate;
        type->setKey(panelKey);
        type->setFixtureClass(FixtureClass::Fixture);
        type->setName(QStringLiteral("Tile"));
        type->setObjectId(1);
        tracker->addFixtureTemplate(*type);
        unsigned int typeId = 1;
        m_db->addObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, typeId, Archive::ObjectPtr<Archive::ObjectBase>(type));
        addAt(Halcyte::fixtureUsageTag, tracker);
        m_db->commitContext();
        HalcyteSelectionManager::initialise(m_propertyWidgets, m_topology);
    }

    void TearDown() override
    {
        // The reverse of build: the view goes before the scene it shows, and the scene before the
        // configuration it was constructed on. The selection manager outlives the scene connected
        // to it.
        m_view.reset();
        m_scene.reset();
        m_configuration.reset();
        HalcyteSelectionManager::cleanup();
        ErrorModelDatabaseTest::TearDown();
    }

    // The platform, the scene in a shown view, the project opened.
    void build(unsigned int trunks)
    {
        // One definition is shared by the topology, the monitor and the configuration, so all
        // three work with the same loop arithmetic.
        m_definition = std::make_shared<TopologyTestDefinition>(trunks);
        m_topology.setPlatformDefinition(m_definition);
        m_monitor.setPlatformDefinition(m_definition);
        m_configuration = std::make_unique<TopologyTestConfiguration>(m_engine, m_definition);
        m_scene = std::make_unique<NetworkTopologyScene>(*m_configuration, m_topology, m_monitor);
        // The scene is the receiver, so Qt drops this connection when the scene is destroyed.
        QObject::connect(HalcyteSelectionManager::get(), &SelectionManager::selectionChanged, m_scene.get(),
                         &NetworkTopologyScene::handleSelectionChange);
        // The two models open before the scene that was constructed on them, so it opens on models
        // that already know the project.
        m_topology.onProjectOpened();
        m_monitor.onProjectOpened();
        m_scene->onProjectOpened();
        m_view = std::make_unique<QGraphicsView>(m_scene.get());
        // A graphics view centres a scene smaller than itself by default; this pins it to the top
        // left corner.
        m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_view->resize(1400, 500);
        m_view->show();
        // Simulated mouse moves need a window that is really on screen. A failure here leaves only
        // build, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    }

    // Called while SetUp holds a context open; the tag supplies both the array and the object id.
    void addAt(Archive::ObjectTag const& tag, Archive::ObjectBase* object)
    {
        unsigned int id = tag.getObjId();
        m_db->addObject(tag.getArrayId(), id, Archive::ObjectPtr<Archive::ObjectBase>(object));
    }

    static Panel* unit(PanelInterface at, NodeAddress address)
    {
        auto* panel = new Panel(address, FixTemplateKey::quibKey);
        panel->setInterface(at);
        return panel;
    }

    static Panel* receiver(PanelInterface at, NodeAddress address, bool viaBackup = false)
    {
        auto* panel = new Panel(address, panelKey);
        panel->setInterface(at);
        // Doubling the address keeps the segment ids of different receivers apart: 0x200 gives
        // 0x400 and 0x401, 0x201 gives 0x402 and 0x403.
        panel->setOnBackupPath(viaBackup);
        // A string of its own: segments of its own, fed on port 1.
        panel->setSegmentIds(address * 2, address * 2 + 1);
        panel->setPortStates(quint8(Panel::inputPortBit | 0x01), 0x01);
        return panel;
    }

    // Stores the panels and hands the change to the topology and the scene.
    void arrive(std::vector<std::pair<unsigned int, Panel*>> const& panels)
    {
        // The first of each pair is the panel's object id, by which tests later find its items.
        Archive::ArrayChange<Panel> const change = addPanels(panels);
        m_topology.onPanelArrayChange(change);
        m_scene->onPanelArrayChange(change);
    }

    // T has to be the type stored under the tag. The old object is fetched before the edit and the
    // new one after the commit, so the signal carries both states.
    template <typename T, typename Edit>
    Archive::ObjectChangeSignal editObject(Archive::ObjectTag const& tag, Edit edit)
    {
        Archive::PointerBase const before = Archive::get(tag);
        m_db->createContext();
        Archive::ObjectPtr<T> mod = m_db->getMod(tag.getArrayId(), tag.getObjId());
        edit(*mod);
        m_db->commitContext();
        return Archive::ObjectChangeSignal(m_dbId, tag.getArrayId(), tag.getObjId(), Archive::get(tag), before);
    }

    // Replaces the whole mask, so a loop enabled by an earlier call goes off unless its bit is
    // given again.
    void setLoopMask(quint32 mask)
    {
        Archive::ObjectChangeSignal const signal = editObject<ProjectProperties>(
            Halcyte::projectPropertiesTag, [mask](ProjectProperties& p) { p.redundantNetworkLoops = mask; });
        m_topology.onProjectPropertiesChange(signal);
        m_monitor.onProjectPropertiesChange(signal);
        m_scene->onProjectPropertiesChange(signal);
    }

    // Goes to the monitor and the scene; the topology is not told of network state changes.
    void setNetwork(std::function<void(PanelNetworkState&)> const& edit)
    {
        Archive::ObjectChangeSignal const signal = editObject<PanelNetworkState>(Halcyte::panelNetworkStateTag, edit);
        m_monitor.onPanelNetworkStateChange(signal);
        m_scene->onPanelNetworkStateChange(signal);
    }

    // Each (tx, receivers) pair of the channel loop state.
    void setLoops(std::vector<std::pair<PanelInterface, std::vector<PanelInterface>>> const& loops)
    {
        // The loop state starts empty on each call, so loops from an earlier call do not carry
        // over.
        setNetwork([&](PanelNetworkState& state) {
            ChannelLoopState loopState;
            for (auto const& [tx, receivers] : loops) {
                // Inserting the transmitter on its own records it even when it has no receivers,
                // which is how a test describes an open loop.
                loopState.insert(tx);
                for (PanelInterface const& rx : receivers)
                    loopState.insert(tx, rx);
            }
            state.setChannelLoopState(loopState);
        });
    }

    // The index counts within the unit, not across the platform: index 2 of a unit on output 4 is
    // output 6. Null when the unit has no such output.
    Z7PanelSceneItem* output(unsigned int unitId, unsigned int index) const
    {
        std::vector<Z7PanelSceneItem*> const items = m_scene->outputItems(unitId);
        return index < items.size() ? items[index] : nullptr;
    }

    // The scene drawn as the view shows it.
    QImage picture() const
    {
        // Source and target rectangles are equal, so scene point (x, y) lands on pixel (x, y). A
        // new QImage holds undefined pixels, hence the fill.
        QImage image(1400, 500, QImage::Format_RGB32);
        image.fill(Qt::darkGray);
        QPainter painter(&image);
        m_scene->render(&painter, QRectF(0, 0, 1400, 500), QRectF(0, 0, 1400, 500));
        return image;
    }

    // Counts exact matches only; edge pixels blended with the background are left out.
    static int countColour(QImage const& image, QColor const& colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == colour ? 1 : 0;
        return count;
    }

    // Members are destroyed in reverse order, so even without TearDown the view, scene and
    // configuration would go before the models and the engine they refer to.
    HalcyteAppEngine m_engine;
    PanelTopology m_topology;
    RedundancyErrorMonitor m_monitor;
    StandalonePropertyWidgetList m_propertyWidgets;
    std::shared_ptr<TopologyTestDefinition> m_definition;
    std::unique_ptr<TopologyTestConfiguration> m_configuration;
    std::unique_ptr<NetworkTopologyScene> m_scene;
    std::unique_ptr<QGraphicsView> m_view;
};
