#pragma once

#include <halcyte_objects/panel/panel_interface.h>
#include <halcyte_objects/panel/channel_loop_state.h>
#include <halcyte_objects/panel/panel_network_state.h>

#include <archive/object_ptr.h>

#include <QObject>
#include <QRectF>

class PanelTopology;
class PlatformConfiguration;
class PlatformDefinition;
class RedundancyErrorMonitor;

// What the network topology scene and its items share: the panel network
// state and its own copy of the channel loop state, the enabled redundant
// loops, the hovered unit output, and the layout rules that place the
// processor, the units, their output boxes and the VQ boxes. Lengths are
// device-independent units. GUI thread only.
class NetworkTopologySceneInternals : public QObject
{
    Q_OBJECT

public:
    // Layout units.
    static constexpr double margin = 4;
    static constexpr double boxSize = 60;
    static constexpr double rowHeight = 150;
    static constexpr double arrowGap = 30;
    static constexpr double arrowHead = 9;
    static constexpr double outputCellWidth = 38;
    static constexpr unsigned int outputCellsPerUnit = 10;
    static constexpr double unitWidth = outputCellWidth * outputCellsPerUnit;
    static constexpr double outputCellHeight = 90;
    static constexpr double outputBoxSize = 30;
    static constexpr double openLoopShift = 16;

    // Port index all bits set: no output.
    static PanelInterface noInterface() { return PanelInterface(); }

    NetworkTopologySceneInternals(PlatformConfiguration const& configuration, PanelTopology& topology,
                                  RedundancyErrorMonitor const& monitor);
    ~NetworkTopologySceneInternals() override;

    PlatformDefinition const& getPlatformDefinition() const;
    PlatformConfiguration const& configuration() const { return m_configuration; }
    PanelTopology& panelTopology() const { return m_topology; }
    RedundancyErrorMonitor const& redundancyErrorMonitor() const { return m_monitor; }

    void setPanelNetworkState(Archive::ConstObjectPtr<PanelNetworkState> const& state);
    Archive::ConstObjectPtr<PanelNetworkState> const& panelNetworkState() const { return m_networkState; }
    void setEnabledRedundantLoops(unsigned int mask);
    unsigned int enabledRedundantLoops() const { return m_enabledLoops; }
    ChannelLoopState const& channelLoopState() const { return m_channelLoopState; }

    bool isRedundantLoopEnabled(unsigned int loop) const;
    bool isRedundantLoopEnabled(PanelInterface const& panelInterface) const;
    // 0 no enabled loop, 1 primary side, 2 backup side.
    quint8 getRedundancyType(PanelInterface const& panelInterface) const;
    quint8 getRedundancyType(unsigned int trunk) const;
    // 0 complete loop, 1 no loop cable, 2 wrong single partner, 3 several.
    quint8 getCableRedundancyState(PanelInterface const& panelInterface) const;
    // The output's cabling contradicts its redundancy setting.
    bool isOutputFaulty(PanelInterface const& panelInterface) const;
    bool isOutputOverloaded(PanelInterface const& panelInterface) const;
    bool isTrunkLinked(unsigned int trunk) const;
    unsigned int getTrunkPanelCount(unsigned int trunk) const;
    bool isOutputLinked(PanelInterface const& panelInterface) const;
    unsigned int getPanelCount(PanelInterface const& panelInterface, bool ignoreRedundancy) const;
    bool isDirectConnectTrunk(unsigned int trunk) const;

    void setHoveredInterface(PanelInterface const& panelInterface);
    void clearHoveredInterface(PanelInterface const& panelInterface);
    PanelInterface const& hoveredInterface() const { return m_hovered; }

    // Whether two item rectangles differ beyond a fuzzy comparison.
    static bool rectsDiffer(QRectF const& a, QRectF const& b);

    static QPointF itemPosition(unsigned int row, unsigned int column);
    QRectF getQuibRect(PanelInterface const& panelInterface) const;
    static QRectF getVQRect(unsigned int trunk);
    QPointF getInterfacePos(PanelInterface const& panelInterface) const;

    // Set while the scene applies the application's selection to its items,
    // so that the items do not hand it back.
    void setApplyingSelection(bool applying) { m_applyingSelection = applying; }
    bool isApplyingSelection() const { return m_applyingSelection; }

    // Forgets the network state, the loops and the loop copy, silently.
    void clear();

signals:
    void redundantLoopsChanged(uint enabledRedundantLoops);
    void redundantLoopStatesChanged();
    void hoverInterfaceChanged(PanelInterface panelInterface);

private:
    PlatformConfiguration const& m_configuration;
    PanelTopology& m_topology;
    RedundancyErrorMonitor const& m_monitor;
    Archive::ConstObjectPtr<PanelNetworkState> m_networkState;
    unsigned int m_enabledLoops = 0;
    ChannelLoopState m_channelLoopState;
    PanelInterface m_hovered;
    bool m_applyingSelection = false;
};
