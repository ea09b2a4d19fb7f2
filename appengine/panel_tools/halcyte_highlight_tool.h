#pragma once

#include <appengine/parts/highlight_tool.h>

#include <gorvik_core/scope_lockable.h>

#include <halcyte_objects/device_parameters/pid.h>

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <map>
#include <set>

class PanelOsdController;
class QAction;
class PanelParameterWriter;
class PanelStringItem;
class PanelTopology;
class StateMachine;

// Makes the real panels behind the connected processor show what the
// operator works on while fixtures are added from the network: colours by
// output, string, root node and port, a grey highlight, a code on the first
// panel of every string and the order of the panels of one string. It only
// writes panel parameters, and only the differences from what it wrote
// before; writes made under one scope lock leave as one batch. It writes
// only while the add-online-fixture task state is active and blind mode is
// off, but keeps its caches at all times. Made once by the engine; GUI
// thread only.
class HalcyteHighlightTool : public QObject, public HighlightTool, public ScopeLockable
{
public:
    using ColourMap = std::map<NodeAddress, QColor>;
    using AddressSet = std::set<NodeAddress>;
    using NumberMap = std::map<NodeAddress, quint16>;

    static constexpr unsigned int none = 0xFFFFFFFF;
    static constexpr int refreshIntervalMs = 1000;

    // Everything given must outlive the tool.
    HalcyteHighlightTool(StateMachine& stateMachine, PanelOsdController& osdController, PanelTopology& topology,
                         PanelParameterWriter& writer, QObject* parent = nullptr);
    ~HalcyteHighlightTool() override;

    void retranslate() override;
    void onPanelArrayChange(Archive::ArrayChange<Panel> const& change) override;
    void clear() override;
    void colouriseOutputs(std::map<PanelInterface, QColor> const& colours) override;
    void colouriseStrings(PanelInterface const& interface, bool includeSubdevices) override;
    void colouriseRootNodes(unsigned int stringId) override;
    void colouriseRootNodePorts(unsigned int rootPanelId) override;
    void colouriseString(unsigned int stringId, QColor const& colour) override;
    QColor getStringColour(unsigned int stringId) const override;
    QColor getRootNodeColour(unsigned int rootPanelId) const override;
    QColor getRootNodePortColour(unsigned int stringId) const override;
    void clearOutputColours() override;
    void clearStringColours() override;
    void clearRootNodeColours() override;
    void clearRootNodePortColours() override;
    void lockWrites() override { lock(); }
    void unlockWrites() override { unlock(); }
    void highlightString(unsigned int stringId) override;
    void highlightRootNode(unsigned int panelId) override;
    void highlightPanel(NodeAddress const& address) override;
    void showStringOrdering(unsigned int stringId) override;
    void numberiseStrings(bool reset) override;

    void setBlindModeEnabled(bool on);
    void enteredAddOnlineFixtureState();
    void exitedAddOnlineFixtureState();
    // Writes everything the panels should show again, from scratch.
    void refresh();

    bool isActive() const { return m_active; }
    bool isBlind() const { return m_blind; }
    QTimer& refreshTimer() { return m_refreshTimer; }
    ColourMap const& panelColours() const { return m_panelColours; }
    AddressSet const& highlightedPanels() const { return m_highlightedPanels; }
    AddressSet const& newerFirmwarePanels() const { return m_newerFirmwarePanels; }

protected:
    void locked() override;
    void unlocked() override;

private:
    class Batch;

    void sendColourChanges(ColourMap const& before, ColourMap const& after);
    void sendHighlightChanges(AddressSet const& before, AddressSet const& after);
    void sendHighlightChangesOver(AddressSet const& before, AddressSet const& after, ColourMap const& colours);
    void sendStringCodeChanges(NumberMap const& before, NumberMap const& after);
    void sendPanelIndexChanges(NumberMap const& before, NumberMap const& after);
    void setPanelParameters();
    void queueWrite(NodeAddress address, quint16 pidId, QByteArray const& value);
    void queuePatternOn(NodeAddress address, QColor const& colour);
    void queuePatternOff(NodeAddress address);
    // Drops every cache entry of a panel address, so that no write goes to it.
    void forgetPanelAddress(NodeAddress address);
    bool canSend() const;

    void colourisePanels(QList<PanelStringItem> const& items, QColor const& colour, bool gradient);
    void colourisePanel(unsigned int panelId, QColor const& colour);
    void cacheStringColours(PanelInterface const& interface, bool includeSubdevices);
    void clearAssociatedStringColours();
    void cacheRootNodeColours(unsigned int stringId);
    void cacheRootNodePortColours(unsigned int rootPanelId);
    void cacheSubfixtureColours(unsigned int rootPanelId, QColor const& colour,
                                std::map<unsigned int, QColor>& colours) const;
    void cacheSubfixtureColours(QList<unsigned int> const& rootPanelIds, QColor const& colour,
                                std::map<unsigned int, QColor>& colours) const;

    StateMachine& m_stateMachine;
    PanelOsdController& m_osdController;
    PanelTopology& m_topology;
    PanelParameterWriter& m_writer;
    bool m_locked = false;
    bool m_active = false;
    bool m_blind = false;
    std::map<PanelInterface, QColor> m_outputColours;
    std::map<unsigned int, QColor> m_stringColours;
    std::map<unsigned int, QColor> m_rootNodeColours;
    std::map<unsigned int, QColor> m_portColours;
    PanelInterface m_stringColourInterface{PanelInterface::noOutput, 0};
    int m_stringColourFlag = 2;
    unsigned int m_rootNodeColourString = none;
    unsigned int m_portColourRoot = none;
    unsigned int m_orderedString = none;
    ColourMap m_panelColours;
    AddressSet m_highlightedPanels;
    NumberMap m_stringCodes;
    NumberMap m_panelIndices;
    std::map<NodeAddress, std::map<PID, QByteArray>> m_pendingWrites;
    AddressSet m_newerFirmwarePanels;
    QTimer m_refreshTimer;
    QAction* m_blindModeAction = nullptr;
    QMetaObject::Connection m_topologyConnection;
};
