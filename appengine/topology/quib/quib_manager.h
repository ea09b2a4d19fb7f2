#pragma once

#include "quib_manager_host.h"

#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/panel/panel_interface.h>
#include <halcyte_objects/quib/quib_position.h>
#include <halcyte_objects/quib/quib_properties.h>

#include <archive/array_change.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_core/map_changes.h>

#include <QObject>

#include <map>
#include <memory>
#include <vector>

class FixtureTemplate;
class FixtureLibrary;
class NetworkLoadCalculator;
class Panel;
class PanelTopology;
class PlatformDefinition;
class QTimer;

namespace Archive {
class ObjectChangeSignal;
}

// Keeps the data-distribution units the processor discovers in step with
// the project and with the units themselves: places a canvas fixture for
// each new unit and removes it when the unit is no longer configured, copies
// the link states the units report into the live panel network state and
// the settings changed on a unit into the project's distribution-unit
// configuration, and writes to each unit its place, the project's name, its
// configured settings and the loads of its trunk's outputs. Work collected by
// the handlers is done on the next turn of the event loop (loads at most
// about once a second). Its owner feeds it the platform definition and the
// changes; GUI thread only, no locks.
class QuibManager : public QObject
{
    Q_OBJECT

public:
    // Flags of a unit's pending writes.
    enum PendingWrite : quint8 {
        // Its trunk index and the loads of its trunk's outputs.
        TrunkAndLoads = 0x01,
        // Its port and the number of units on its output.
        PortAndCount = 0x02,
        ProjectName = 0x04,
        Settings = 0x08,
    };

    struct Entry {
        QuibPosition position;
        quint8 pending = 0;
        // Bit i: the load of output i of the trunk is to be sent.
        bitvector changedLoads;
    };

    using ConfiguredFixtureChanges = Gorvik::MapChanges<ConfiguredFixtures::FixtureMap>;

    // The topology, calculator and host are not owned and must outlive the manager.
    QuibManager(PanelTopology const& topology, NetworkLoadCalculator const& loads, QuibManagerHost& host,
                QObject* parent = nullptr);
    ~QuibManager() override;

    void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> definition);
    // The library whose template of the unit key decodes the units'
    // parameters; null leaves them unread. Not owned.
    void setFixtureLibrary(FixtureLibrary const* library);

    void onPanelArrayChange(Archive::ArrayChange<Panel> const& change);
    void onConfiguredFixturesChange(ConfiguredFixtureChanges const& changes);
    void onQuibConfigurationChange(Archive::ObjectChangeSignal const& change);
    void onNetworkLoadChange(bitvector const& outputs);
    // Asks every unit on the trunks for its port and unit count; true when
    // any is on one. Starts no timer.
    bool onTrunkChange(bitvector const& trunks);
    void onProjectClosed();

    // Runs the pending work at once (the timers call them).
    void addRemovePendingFixtures();
    void sendPendingParameterWrites();
    void sendPendingLoadsWrites();
    void commitPendingQuibConfiguration();

    std::map<unsigned int, Entry> const& entries() const { return m_entries; }

protected:
    // The template of the unit key; null without a library.
    virtual FixtureTemplate const* unitTemplate() const;

private:
    struct PositionLess {
        bool operator()(QuibPosition const& a, QuibPosition const& b) const
        {
            return a.trunk != b.trunk ? a.trunk < b.trunk : a.index < b.index;
        }
    };

    void checkLinkStates(Panel const& before, Panel const& after, FixtureTemplate const* unit, bool isNew);
    void checkQuibConfiguration(QuibPosition const& position, Panel const& before, Panel const& after,
                                FixtureTemplate const* unit);
    void clearLinkStates();
    void sendLoadWrite(unsigned long output, unsigned long index, QuibManagerHost::ParameterWrites& writes) const;
    void sendConfigurationParameters(Panel const& panel, QuibProperties const& properties,
                                     QuibManagerHost::ParameterWritesByPanel& writes) const;
    void markPending(unsigned int panelId, Entry& entry, quint8 flags);
    unsigned int outputsPerTrunk() const;
    unsigned int trunkOf(unsigned int output) const;

    PanelTopology const& m_topology;
    NetworkLoadCalculator const& m_loads;
    QuibManagerHost& m_host;
    FixtureLibrary const* m_library = nullptr;
    std::shared_ptr<PlatformDefinition const> m_definition;

    std::map<unsigned int, Entry> m_entries;
    std::vector<NodeAddress> m_unitsToAdd;
    std::vector<unsigned int> m_fixturesToRemove;
    std::map<PanelInterface, bool> m_pendingLinkStates;
    std::vector<PanelInterface> m_pendingLinkClears;
    bitvector m_pendingWrites;
    std::map<QuibPosition, QuibProperties, PositionLess> m_pendingConfiguration;
    bool m_committing = false;

    QTimer* m_addRemoveTimer;
    QTimer* m_parameterTimer;
    QTimer* m_loadTimer;
    QTimer* m_configurationTimer;
};
