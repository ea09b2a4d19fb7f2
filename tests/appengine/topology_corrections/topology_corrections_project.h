#pragma once

#include "../engine_project_database.h"

#include <appengine/halcyte_selection_manager.h>
#include <appengine/topology_corrections/halcyte_fixture_topology_corrections_tool.h>

#include <commands/archive_command.h>
#include <commands/operations/fixture_topology_access.h>

#include <appengine/topology/fixture_topology.h>

#include <gorvik_core/smart_ptr.h>
#include <gorvik_widgets/notifications/notification_controller.h>

#include <QAction>
#include <QUndoStack>

#include <memory>
#include <vector>

// A project with panel types X and Y, a root node of four ports and its
// sub-device type, the real fixture and panel topologies, a command runner
// that pushes accepted commands on an undo stack, and the corrections tool
// over both topologies.
class TopologyCorrectionsProjectTest : public EngineProjectDatabaseTest
{
protected:
    static constexpr FixTemplateKey keyX{0x0101, 1, 1};
    static constexpr FixTemplateKey keyY{0x0101, 1, 2};
    static constexpr FixTemplateKey rootKey{0x0101, 2, 1};
    static constexpr FixTemplateKey subKey{0x0101, 3, 1};
    static constexpr FixTemplateKey otherSubKey{0x0101, 3, 2};
    static constexpr quint32 none = 0xFFFFFFFF;

    static constexpr NodeAddress address(unsigned int device) { return NodeAddress(device) << 16; }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(EngineProjectDatabaseTest::SetUp());
        templateX = addTemplate(makeTemplate(keyX));
        templateY = addTemplate(makeTemplate(keyY));
        FixtureTemplate root = makeTemplate(rootKey, FixtureClass::RootNode, 10.0, 4);
        root.addSupportedSubDevice(subKey, 0);
        root.addSupportedSubDevice(otherSubKey, 0);
        templateRoot = addTemplate(root);
        templateSub = addTemplate(makeTemplate(subKey, FixtureClass::Subdevice));
        templateOtherSub = addTemplate(makeTemplate(otherSubKey, FixtureClass::Subdevice));
        layer = addLayer();
        fixtures = std::make_unique<FixtureTopology>(topology);
        HalcyteOperations::setFixtureTopology(fixtures.get());
        ArchiveCommand::setRunner([this](smart_ptr<ArchiveCommand>& command) {
            if (!command->prepare())
                return false;
            stack.push(command.release());
            return true;
        });
        HalcyteSelectionManager::initialise(propertyWidgets, topology);
        tool = std::make_unique<HalcyteFixtureTopologyCorrectionsTool>(*fixtures, topology);
        // Connected to a processor: the remote client shows the actions, and
        // hidden actions cannot be enabled.
        for (QAction* action : {topologyCorrections().action(), associationCorrections().selectedAction(),
                                associationCorrections().allAction(), rootNodeCorrections().action()})
            action->setVisible(true);
    }

    void TearDown() override
    {
        tool.reset();
        // A test that sets up again starts from an empty network.
        topology.onProjectClosed();
        HalcyteSelectionManager::cleanup();
        stack.clear();
        ArchiveCommand::setRunner({});
        HalcyteOperations::setFixtureTopology(nullptr);
        fixtures.reset();
        NotificationController::clear(QUuid());
        EngineProjectDatabaseTest::TearDown();
    }

    // Fixtures of the templates at the addresses (0: not associated), linked
    // in order on their ordinary ports.
    std::vector<unsigned int> addString(std::vector<std::pair<unsigned int, NodeAddress>> const& members)
    {
        std::vector<unsigned int> ids;
        for (auto const& [templateId, at] : members) {
            ids.push_back(addFixture(templateId, layer, QPointF(40.0 * ids.size(), 0), at));
            if (ids.size() > 1)
                link(ids[ids.size() - 2], 255, ids.back());
        }
        return ids;
    }

    // Discovered panels cabled one after the other in the order given.
    std::vector<unsigned int> addPanelString(std::vector<std::pair<NodeAddress, FixTemplateKey>> const& members)
    {
        std::vector<unsigned int> ids;
        Archive::ArrayChange<Panel> change;
        edit([&] {
            for (auto const& [at, key] : members) {
                quint64 const upstream = ++m_segment;
                auto* panel = new Panel(at, key);
                panel->setInterface(PanelInterface(0, 0));
                panel->setSegmentIds(upstream, upstream + 1);
                panel->setPortStates(quint8(Panel::inputPortBit | 0x01), quint8(0x01));
                panel->setFlags(0);
                unsigned int id = 0xFFFFFFFF;
                Archive::addObject(Halcyte::PANEL_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(panel),
                                   Archive::CurrentDatabase);
                ids.push_back(id);
            }
        });
        // The next string starts on segments of its own.
        m_segment += 10;
        for (unsigned int id : ids)
            change.added.push_back(storedPanel(id));
        topology.onPanelArrayChange(change);
        return ids;
    }

    // Reads the committed fixtures again and compares.
    void validate()
    {
        fixtures->onProjectOpened();
        tool->validate();
    }

    TopologyCorrections& topologyCorrections() { return *tool->getTopologyCorrections(); }
    AssociationCorrections& associationCorrections() { return *tool->getAssociationCorrections(); }
    RootNodeConfigurationCorrections& rootNodeCorrections() { return *tool->getRootNodeConfigurationCorrections(); }

    unsigned int templateX = 0;
    unsigned int templateY = 0;
    unsigned int templateRoot = 0;
    unsigned int templateSub = 0;
    unsigned int templateOtherSub = 0;
    unsigned int layer = 0;
    std::unique_ptr<FixtureTopology> fixtures;
    QUndoStack stack;
    std::unique_ptr<HalcyteFixtureTopologyCorrectionsTool> tool;

private:
    quint64 m_segment = 1000;
};
