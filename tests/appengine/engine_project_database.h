#pragma once

#include "operations/project_database.h"

#include <standalone_property_widget_list.h>

#include <appengine/topology/panel_topology.h>

#include <halcyte_objects/panel/panel.h>

#include <QString>
#include <QStringList>

#include <list>
#include <memory>

// The property panels shown and hidden, as "<flags>:<ids>" per call
// ("5:1,3,5"), and "clear".
class RecordingPropertyWidgetList : public StandalonePropertyWidgetList
{
public:
    void retranslate() override {}
    void clear() override { calls << QStringLiteral("clear"); }
    void handleSelection(std::list<PropertyId> const& ids, SelectFlags flags) override
    {
        QStringList numbers;
        for (PropertyId id : ids)
            numbers << QString::number(static_cast<unsigned int>(id));
        calls << QStringLiteral("%1:%2").arg(int(flags)).arg(numbers.join(QLatin1Char(',')));
    }

    QStringList calls;
};

// The recording list, made when first used: its state machine's icons need the application object, which some
// programs make only after the fixture.
class LazyRecordingPropertyWidgetList
{
public:
    RecordingPropertyWidgetList& get()
    {
        if (!m_list)
            m_list = std::make_unique<RecordingPropertyWidgetList>();
        return *m_list;
    }
    operator PropertyWidgetList&() { return get(); }

private:
    std::unique_ptr<RecordingPropertyWidgetList> m_list;
};

// A project database with discovered panels, fed to a real panel topology
// the way the application's change dispatch feeds it.
class EngineProjectDatabaseTest : public ProjectDatabaseTest
{
protected:
    static constexpr FixTemplateKey keyA{0x0101, 1, 1};
    static constexpr FixTemplateKey keyB{0x0101, 1, 2};

    // A discovered panel of the key at the address; returns its id.
    unsigned int addPanel(NodeAddress address, FixTemplateKey const& key = keyA)
    {
        unsigned int id = 0xFFFFFFFF;
        edit([&] {
            Archive::addObject(Halcyte::PANEL_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(new Panel(address, key)),
                               Archive::CurrentDatabase);
        });
        Archive::ArrayChange<Panel> change;
        change.added.push_back(storedPanel(id));
        topology.onPanelArrayChange(change);
        return id;
    }

    // Removes the panels; returns the change that says so.
    Archive::ArrayChange<Panel> removePanels(std::initializer_list<unsigned int> panelIds)
    {
        Archive::ArrayChange<Panel> change;
        edit([&] {
            for (unsigned int panelId : panelIds) {
                Archive::ConstObjectPtr<Panel> const before = storedPanel(panelId);
                Archive::removeObject(Halcyte::PANEL_ARRAY_ID, before, Archive::CurrentDatabase);
                change.removed.push_back(before);
            }
        });
        topology.onPanelArrayChange(change);
        return change;
    }

    // Changes a fixture in one commit; returns the change that says so.
    Archive::ArrayChange<Fixture> changeFixture(unsigned int fixtureId, std::function<void(Fixture&)> const& change)
    {
        Archive::ConstObjectPtr<Fixture> const before = stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId);
        edit([&] { change(*modFixture(fixtureId)); });
        Archive::ArrayChange<Fixture> result;
        result.changed.emplace_back(before, stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId));
        return result;
    }

    static Archive::ConstObjectPtr<Panel> storedPanel(unsigned int id)
    {
        return stored<Panel>(Halcyte::PANEL_ARRAY_ID, id);
    }

    // The set bits, for messages and comparisons.
    static std::vector<unsigned int> bits(bitvector const& set)
    {
        std::vector<unsigned int> out;
        for (std::size_t bit : make_bitvector_range(set))
            out.push_back(static_cast<unsigned int>(bit));
        return out;
    }

    PanelTopology topology;
    LazyRecordingPropertyWidgetList propertyWidgets;
};
