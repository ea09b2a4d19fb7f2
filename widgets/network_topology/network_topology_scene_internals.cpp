/*
 * Answers what the topology items ask when they place and paint themselves, by combining the
 * platform's output and trunk tables with the stored network state, the loop mask and the live
 * panel counts. The loop mask and hover setters return early on an unchanged value, and a new
 * value is stored before its signal goes out, so a directly connected slot already reads it.
 * Redundancy questions build on each other: the loop mask gives the redundancy type, and that type
 * decides which cable state counts as a fault. The layout functions hold no state of their own.
 */
#include "network_topology_scene_internals.h"

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <appengine/topology/panel_topology.h>
#include <appengine/topology/redundancy_error_monitor.h>

#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/platform/cable_redundancy_state.h>
#include <halcyte_objects/platform/platform_definition.h>

#include <gorvik_widgets/models/abstract_property_model.h>

namespace {

// The output model's flag of an overloaded output, asked as 0x2000 | output.
constexpr unsigned int topologyOverloadFlag = 0x2000;

} // namespace

// Only references are kept, so the configuration, the topology and the monitor must outlive this
// object, which items hold through shared pointers.
NetworkTopologySceneInternals::NetworkTopologySceneInternals(PlatformConfiguration const& configuration,
                                                             PanelTopology& topology,
                                                             RedundancyErrorMonitor const& monitor)
    : m_configuration(configuration)
    , m_topology(topology)
    , m_monitor(monitor)
{
}

NetworkTopologySceneInternals::~NetworkTopologySceneInternals() = default;

PlatformDefinition const& NetworkTopologySceneInternals::getPlatformDefinition() const
{
    // Dereferenced without a check: the configuration must have a platform definition before any
    // query that depends on it.
    return *m_configuration.getPlatformDefinition();
}

void NetworkTopologySceneInternals::setPanelNetworkState(Archive::ConstObjectPtr<PanelNetworkState> const& state)
{
    m_networkState = state;
    // A null state leaves the loop copy alone, so cable states are still judged by the last known
    // loops until clear() resets them.
    if (state && state->channelLoopState() != m_channelLoopState) {
        m_channelLoopState = state->channelLoopState();
        emit redundantLoopStatesChanged();
    }
}

void NetworkTopologySceneInternals::setEnabledRedundantLoops(unsigned int mask)
{
    // After clear() the mask is already 0, so setting 0 again emits nothing.
    if (mask == m_enabledLoops)
        return;
    m_enabledLoops = mask;
    emit redundantLoopsChanged(mask);
}

bool NetworkTopologySceneInternals::isRedundantLoopEnabled(unsigned int loop) const
{
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined; such
    // an index simply counts as not enabled. With mask 0x5, loops 0 and 2 are enabled and loop 1
    // is not.
    return loop < 32 && (m_enabledLoops & (1u << loop)) != 0;
}

bool NetworkTopologySceneInternals::isRedundantLoopEnabled(PanelInterface const& panelInterface) const
{
    return isRedundantLoopEnabled(getPlatformDefinition().getRedundantLoopIndex(panelInterface.output));
}

quint8 NetworkTopologySceneInternals::getRedundancyType(PanelInterface const& panelInterface) const
{
    if (!isRedundantLoopEnabled(panelInterface))
        return 0;
    // The side follows the trunk's parity: an output on trunk 0 gives 1, one on trunk 1 gives 2.
    return getPlatformDefinition().getTrunkIndexForOutputIndex(panelInterface.output) % 2 ? 2 : 1;
}

quint8 NetworkTopologySceneInternals::getRedundancyType(unsigned int trunk) const
{
    PlatformDefinition const& definition = getPlatformDefinition();
    if (!isRedundantLoopEnabled(definition.getLoopOutputIndex(trunk)))
        return 0;
    // Unlike the overload for an output, the side here depends on the whole enabled mask and not
    // on parity.
    return definition.isPrimaryTrunk(trunk, m_enabledLoops) ? 1 : 2;
}

quint8 NetworkTopologySceneInternals::getCableRedundancyState(PanelInterface const& panelInterface) const
{
    // Uses the separate loop copy, so it also answers while no network state is set.
    return quint8(getPlatformDefinition().getCableRedundancyState(panelInterface, m_channelLoopState));
}

bool NetworkTopologySceneInternals::isOutputFaulty(PanelInterface const& panelInterface) const
{
    // With the loop disabled the only correct state is no loop cable (1), with it enabled only a
    // complete loop (0). A wrong or additional partner (2 or 3) is therefore a fault in both
    // cases.
    quint8 const cable = getCableRedundancyState(panelInterface);
    return getRedundancyType(panelInterface) == 0 ? cable != quint8(CableRedundancyState::NoLoop)
                                                  : cable != quint8(CableRedundancyState::Loop);
}

bool NetworkTopologySceneInternals::isOutputOverloaded(PanelInterface const& panelInterface) const
{
    AbstractPropertyModel const* const outputs = m_configuration.getPropertyModel(PropertyId::Output);
    if (!outputs)
        return false;
    // Output 5 is asked as property 0x2005, and the answer is the same 0x2000 bit in the returned
    // flags. Output numbers must stay below 0x2000 to keep clear of that bit.
    int const property = int(topologyOverloadFlag | panelInterface.output);
    return (unsigned(outputs->flags(property)) & topologyOverloadFlag) != 0;
}

bool NetworkTopologySceneInternals::isTrunkLinked(unsigned int trunk) const
{
    return m_topology.trunkPanelCount(trunk) != 0;
}

unsigned int NetworkTopologySceneInternals::getTrunkPanelCount(unsigned int trunk) const
{
    return m_topology.trunkPanelCount(trunk);
}

bool NetworkTopologySceneInternals::isOutputLinked(PanelInterface const& panelInterface) const
{
    // Either source is enough: a link reported by the network state, or panels counted behind the
    // output when no state is set.
    return (m_networkState && m_networkState->hasLink(panelInterface))
           || m_topology.interfacePanelCount(panelInterface, false) != 0;
}

unsigned int NetworkTopologySceneInternals::getPanelCount(PanelInterface const& panelInterface,
                                                          bool ignoreRedundancy) const
{
    return m_topology.interfacePanelCount(panelInterface, ignoreRedundancy);
}

bool NetworkTopologySceneInternals::isDirectConnectTrunk(unsigned int trunk) const
{
    if (!m_networkState)
        return false;
    std::optional<PanelNetworkState::TrunkDistributionMode> const mode =
        m_networkState->getTrunkDistributionMode(trunk);
    // A trunk without a known mode counts as not directly connected.
    return mode && quint32(*mode) == 1;
}

void NetworkTopologySceneInternals::setHoveredInterface(PanelInterface const& panelInterface)
{
    if (panelInterface == m_hovered)
        return;
    m_hovered = panelInterface;
    emit hoverInterfaceChanged(m_hovered);
}

void NetworkTopologySceneInternals::clearHoveredInterface(PanelInterface const& panelInterface)
{
    // Only the interface that is still hovered can be cleared. If another unit has already set its
    // own output, a late clear from the previous unit is ignored and the newer hover stays.
    if (panelInterface != m_hovered)
        return;
    m_hovered = noInterface();
    emit hoverInterfaceChanged(m_hovered);
}

bool NetworkTopologySceneInternals::rectsDiffer(QRectF const& a, QRectF const& b)
{
    // Offsets of 1 keep the fuzzy comparison meaningful at 0.
    return !qFuzzyCompare(a.x() + 1, b.x() + 1) || !qFuzzyCompare(a.y() + 1, b.y() + 1)
           || !qFuzzyCompare(a.width() + 1, b.width() + 1) || !qFuzzyCompare(a.height() + 1, b.height() + 1);
}

QPointF NetworkTopologySceneInternals::itemPosition(unsigned int row, unsigned int column)
{
    // Each column is one unit plus the arrow space before it. Column 0 starts at 39 + 60 + 4 = 103
    // and column 1 at 380 + 78 + 64 = 522; row 1 starts at 154.
    return QPointF(unitWidth * column + (arrowGap + arrowHead) * (column + 1) + boxSize + margin,
                   rowHeight * row + margin);
}

QRectF NetworkTopologySceneInternals::getQuibRect(PanelInterface const& panelInterface) const
{
    unsigned int const trunk = getPlatformDefinition().getTrunkIndexForOutputIndex(panelInterface.output);
    // Unit indexes count from 1, so index 3 lands in column 2. Index 0 is treated as 1, otherwise
    // the unsigned subtraction below would wrap around.
    unsigned int const position = panelInterface.quibIndex == 0 ? 1u : panelInterface.quibIndex;
    return QRectF(itemPosition(trunk, position - 1), QSizeF(unitWidth, boxSize));
}

QRectF NetworkTopologySceneInternals::getVQRect(unsigned int trunk)
{
    return QRectF(itemPosition(trunk, 0), QSizeF(boxSize, boxSize));
}

QPointF NetworkTopologySceneInternals::getInterfacePos(PanelInterface const& panelInterface) const
{
    PlatformDefinition const& definition = getPlatformDefinition();
    QRectF const unit = getQuibRect(panelInterface);
    unsigned int const outputsPerTrunk = definition.getOutputsPerTrunk();
    // The modulo turns a platform-wide output number into a column within its trunk: with 10
    // outputs per trunk, output 13 is column 3, and x lies 4 + 114 + 15 = 133 from the unit's left
    // edge. The test guards against dividing by zero.
    unsigned int const column = outputsPerTrunk ? panelInterface.output % outputsPerTrunk : 0;
    double const x = unit.x() + margin + outputCellWidth * column + 15;
    // Backup outputs connect at the top edge and all others at the bottom, the same sides on which
    // the unit item draws its output labels.
    bool const above = isRedundantLoopEnabled(panelInterface)
                       && definition.getTrunkIndexForOutputIndex(panelInterface.output) % 2 == 1;
    return QPointF(x, above ? unit.y() : unit.y() + unit.height());
}

void NetworkTopologySceneInternals::clear()
{
    // The hovered interface is kept. Since no signal follows, items hold on to their cached
    // redundancy type until they are refreshed in another way.
    m_networkState.reset();
    m_enabledLoops = 0;
    m_channelLoopState = ChannelLoopState();
}
