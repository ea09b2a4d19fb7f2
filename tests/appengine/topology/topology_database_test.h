#pragma once

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <archive/archive_database.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <test_database.h>

#include <gtest/gtest.h>

#include <halcyte_objects/data_model/project_arrays.h>

// A fresh project database with the project's arrays, current for the test,
// with helpers that store fixture templates, canvas fixtures and discovered
// panels the way the project and the processor do.
class TopologyDatabaseTest : public TestDatabaseFixture
{
public:
    static constexpr quint64 input = Panel::inputPortBit | 0x01;
    static constexpr quint64 output = 0x01;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(
            openDatabase(testDatabaseDescription(QStringLiteral("project"), 502), Halcyte::projectArrayTable()));
        storeTracker();
    }

protected:
    void storeTracker()
    {
        m_db->createContext();
        unsigned int id = 1;
        m_db->addObject(Halcyte::USAGE_TRACKER_ARRAY_ID, id,
                        Archive::ObjectPtr<Archive::ObjectBase>(new FixtureUsageTracker));
        m_db->commitContext();
    }

    // A project template for the key, recorded in the usage tracker.
    void addTemplate(unsigned int templateId, FixTemplateKey const& key, FixtureClass fixtureClass = FixtureClass::Fixture,
                     quint16 portCount = 0)
    {
        auto* fixtureTemplate = new FixtureTemplate;
        fixtureTemplate->setKey(key);
        fixtureTemplate->setFixtureClass(fixtureClass);
        fixtureTemplate->setPortCount(portCount);
        m_db->createContext();
        m_db->addObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId,
                        Archive::ObjectPtr<Archive::ObjectBase>(fixtureTemplate));
        Archive::ObjectPtr<FixtureUsageTracker> tracker = m_db->getMod(Halcyte::USAGE_TRACKER_ARRAY_ID, 1);
        Archive::ConstObjectPtr<FixtureTemplate> stored =
            m_db->getFromContext(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId);
        tracker->addFixtureTemplate(*stored);
        m_db->commitContext();
    }

    // A canvas fixture of the template at the address.
    void addFixture(unsigned int fixtureId, unsigned int templateId, NodeAddress address)
    {
        auto* fixture = new Fixture(templateId);
        fixture->setAddress(address);
        m_db->createContext();
        m_db->addObject(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::ObjectPtr<Archive::ObjectBase>(fixture));
        Archive::ObjectPtr<FixtureUsageTracker> tracker = m_db->getMod(Halcyte::USAGE_TRACKER_ARRAY_ID, 1);
        tracker->swapNodeAddressForFixture(fixtureId, 0, address);
        m_db->commitContext();
    }

public:
    // A discovered panel whose input port has segment `upstream` and whose
    // other port has `downstream`; equal ids leave both ports without the input bit.
    static Panel* makePanel(NodeAddress address, FixTemplateKey const& key, quint64 upstream, quint64 downstream,
                            PanelInterface interface = PanelInterface(0, 0))
    {
        auto* panel = new Panel(address, key);
        panel->setInterface(interface);
        panel->setSegmentIds(upstream, downstream);
        if (upstream != downstream)
            panel->setPortStates(quint8(input), quint8(output));
        else
            panel->setPortStates(quint8(output), quint8(output));
        panel->setFlags(0);
        return panel;
    }

protected:
    void addPanel(unsigned int panelId, Panel* panel)
    {
        m_db->createContext();
        m_db->addObject(Halcyte::PANEL_ARRAY_ID, panelId, Archive::ObjectPtr<Archive::ObjectBase>(panel));
        m_db->commitContext();
    }
};

#include <appengine/topology/panel_topology.h>

#include <archive/array_change.h>

#include <functional>

// A panel topology fed with the changes of panels written into the panel
// array, as the application's dispatch feeds it.
class PanelTopologyDatabaseTest : public TopologyDatabaseTest
{
protected:
    Archive::ConstObjectPtr<Panel> stored(unsigned int panelId)
    {
        return Archive::get(Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase);
    }

    // Stores the panels and hands their insertion over as one change.
    void insert(std::vector<std::pair<unsigned int, Panel*>> const& panels)
    {
        Archive::ArrayChange<Panel> change;
        for (auto const& panel : panels) {
            addPanel(panel.first, panel.second);
            change.added.push_back(stored(panel.first));
        }
        topology.onPanelArrayChange(change);
    }

    void modify(unsigned int panelId, std::function<void(Panel&)> const& edit)
    {
        Archive::ConstObjectPtr<Panel> const before = stored(panelId);
        m_db->createContext();
        Archive::ObjectPtr<Panel> mod = m_db->getMod(Halcyte::PANEL_ARRAY_ID, panelId);
        edit(*mod);
        m_db->commitContext();
        Archive::ArrayChange<Panel> change;
        change.changed.emplace_back(before, stored(panelId));
        topology.onPanelArrayChange(change);
    }

    // Relinks a panel: input port on `upstream`, other port on `downstream`.
    void relink(unsigned int panelId, quint64 upstream, quint64 downstream)
    {
        modify(panelId, [&](Panel& panel) {
            panel.setSegmentIds(upstream, downstream);
            panel.setPortStates(quint8(input), quint8(output));
        });
    }

    void remove(std::vector<unsigned int> const& panelIds)
    {
        Archive::ArrayChange<Panel> change;
        for (unsigned int panelId : panelIds) {
            Archive::ConstObjectPtr<Panel> const before = stored(panelId);
            m_db->createContext();
            m_db->removeObject(Halcyte::PANEL_ARRAY_ID, before);
            m_db->commitContext();
            change.removed.push_back(before);
        }
        topology.onPanelArrayChange(change);
    }

    // The panel ids of a string, in cable order.
    std::vector<unsigned int> panelsOf(unsigned int stringId) const
    {
        std::vector<unsigned int> ids;
        PanelString const string = topology.discoveredString(stringId);
        for (PanelStringItem const& item : string.panels())
            ids.push_back(item.panelId());
        return ids;
    }

    unsigned int stringOf(unsigned int panelId) const
    {
        PanelTopology::Device const* device = topology.device(panelId);
        return device ? device->stringId : PanelTopology::none;
    }

    PanelTopology topology;
};
