/*
 * Gives the default answers of a platform without trunks or redundant loops and builds the shared
 * checks on top of them. The checks call the virtual queries, so a subclass that overrides the
 * loop index, primary output or cable state changes what isPrimaryOutput(),
 * getLoopCableRedundancyState() and badRedundancyConnections() report without touching them.
 * Capability questions are answered from two 64-bit words with the same bit numbering: the first
 * says what the platform has, the second what low-latency mode takes away.
 */
#include "platform_definition.h"

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/canvas_capacity.h>
#include <halcyte_objects/panel/channel_loop_state.h>

#include <QString>

#include <cmath>

namespace {

// Loops from 32 up have no bit in the mask and count as not enabled; shifting that far would be
// undefined.
bool isRedundancyEnabled(unsigned int loop, unsigned int redundancyMask)
{
    return loop < 32 && (redundancyMask >> loop) & 1u;
}

// A correct loop is wrong when redundancy is off, and a missing one is wrong when it is on.
// Miswired states are reported whatever the mask says.
bool contradictsMask(CableRedundancyState state, bool redundancyEnabled)
{
    switch (state) {
    case CableRedundancyState::Loop:
        return !redundancyEnabled;
    case CableRedundancyState::NoLoop:
        return redundancyEnabled;
    case CableRedundancyState::IncorrectLoop:
    case CableRedundancyState::OneToMany:
        return true;
    }
    return false;
}

// A fractional 60 Hz is 60 * 1000 / 1001, about 59.94 Hz.
double effectiveRate(FrameRate const& frameRate)
{
    return frameRate.fractional ? frameRate.rate * 1000.0 / 1001.0 : frameRate.rate;
}

// Several interfaces behind one output collapse into a single index here.
std::set<unsigned int> outputIndices(PlatformDefinition::InterfaceSet const& interfaces)
{
    std::set<unsigned int> indices;
    for (PanelInterface const& interface : interfaces)
        indices.insert(interface.output);
    return indices;
}

} // namespace

PlatformDefinition::~PlatformDefinition() = default;

bool PlatformDefinition::hasCapability(unsigned int bit) const
{
    // The bound comes first because shifting a 64-bit word by 64 or more is undefined.
    return bit < 64 && (m_capabilityFlags >> bit) & 1u;
}

bool PlatformDefinition::isDisabledInLowLatency(unsigned int bit) const
{
    // A bit in the second word means nothing unless the platform has the capability at all.
    return hasCapability(bit) && (m_capabilityFlags2 >> bit) & 1u;
}

unsigned int PlatformDefinition::liveControlProtocolMask() const
{
    // Capability bits 9 to 11 land on mask bits 1 to 3, and 0xe clears the rest: with bit 9 alone
    // set the result is 2.
    return unsigned((m_capabilityFlags >> 8) & 0xe);
}

std::optional<PlatformDefinition::InterfaceType> PlatformDefinition::getInterfaceType(
    PanelInterface const& interface) const
{
    return getInterfaceType(static_cast<unsigned int>(interface.output));
}

std::optional<PlatformDefinition::InterfaceType> PlatformDefinition::getInterfaceType(unsigned int interfaceIndex) const
{
    if (interfaceIndex < getOutputCount())
        return InterfaceType::VideoOutput;
    return std::nullopt;
}

unsigned int PlatformDefinition::getTrunkCount() const
{
    return 1;
}

unsigned int PlatformDefinition::getOutputsPerTrunk() const
{
    // All outputs belong to the single trunk 0, which agrees with getTrunkCount() and
    // getTrunkIndexForOutputIndex().
    return getOutputCount();
}

bool PlatformDefinition::hasTrunks() const
{
    return false;
}

bool PlatformDefinition::isVQOutput(unsigned int) const
{
    return false;
}

std::optional<std::vector<unsigned int>> PlatformDefinition::getInterfaceIndices(InterfaceType type,
                                                                                 unsigned int) const
{
    if (type == InterfaceType::VideoOutput)
        return getVideoOutputInterfaceIndices();
    return std::nullopt;
}

unsigned int PlatformDefinition::getTrunkIndexForOutputIndex(unsigned int) const
{
    return 0;
}

QString PlatformDefinition::getOutputName(unsigned int output) const
{
    // Names count from 1. Widening before the addition keeps the largest index from wrapping to 0.
    return QString::number(quint64(output) + 1);
}

QString PlatformDefinition::getTrunkName(unsigned int) const
{
    return QString();
}

unsigned int PlatformDefinition::getRedundantLoopCount() const
{
    return 0;
}

unsigned int PlatformDefinition::getLoopOutputIndex(unsigned int loop) const
{
    return loop;
}

unsigned int PlatformDefinition::getRedundantLoopIndex(unsigned int output) const
{
    return output;
}

QString PlatformDefinition::getRedundantLoopName(unsigned int output) const
{
    // Outputs 2k and 2k+1, counted from 1, are 2k+1 and 2k+2.
    return QStringLiteral("%1&%2").arg(output | 1u).arg((output + 2) & ~1u);
}

unsigned int PlatformDefinition::getPrimaryOutputIndex(unsigned int output, unsigned int) const
{
    // As each output is its own primary here, isPrimaryOutput() holds for all of them until a
    // subclass pairs outputs.
    return output;
}

unsigned int PlatformDefinition::getPrimaryTrunkIndex(unsigned int trunk, unsigned int) const
{
    return trunk;
}

unsigned int PlatformDefinition::getBackupOutputIndex(unsigned int output) const
{
    return output;
}

unsigned int PlatformDefinition::getBackupTrunkIndex(unsigned int trunk) const
{
    return trunk;
}

CableRedundancyState PlatformDefinition::getCableRedundancyState(PanelInterface const&, ChannelLoopState const&) const
{
    return CableRedundancyState::NoLoop;
}

std::vector<CanvasCapacityDefinition> PlatformDefinition::getDefaultCanvasCapacities() const
{
    return {CanvasCapacityDefinition{getNominalCanvasCapacity(), QString()}};
}

bool PlatformDefinition::supportsCanvasCapacity(CanvasCapacity const& capacity) const
{
    // Anything above 60 Hz or with ultra-low latency first needs the high-frame-rate capability.
    // Even with it, the capacity must still be one of the defaults.
    bool const withinSixtyHertz = !capacity.ultraLowLatency && effectiveRate(capacity.frameRate) <= 60.0;
    if (withinSixtyHertz || hasCapability(HighFrameRateCanvas))
        return isDefaultCanvasCapacity(capacity);
    return false;
}

void PlatformDefinition::fixUpCustomCanvasCapacity(CanvasCapacity&) const
{
}

TestPatternType PlatformDefinition::getDefaultTestPattern() const
{
    return TestPatternType(22);
}

QString PlatformDefinition::getDisplayString(DisplayString) const
{
    return QString();
}

std::vector<unsigned int> PlatformDefinition::getVideoOutputInterfaceIndices() const
{
    std::vector<unsigned int> indices(getOutputCount());
    for (unsigned int i = 0; i < indices.size(); ++i)
        indices[i] = i;
    return indices;
}

CableRedundancyState PlatformDefinition::getCableRedundancyState(PanelInterface const&, InterfaceSet const&) const
{
    return CableRedundancyState::NoLoop;
}

PlatformDefinition::PanelRotationMode PlatformDefinition::getPanelRotationMode() const
{
    // The wider capability is tested first, so a platform with both bits reports AnyAngle.
    if (hasCapability(PanelRotationAnyAngle))
        return PanelRotationMode::AnyAngle;
    if (hasCapability(PanelRotationSteps90))
        return PanelRotationMode::Steps90;
    return PanelRotationMode::None;
}

bool PlatformDefinition::isPanelAngleSupported(double angle) const
{
    if (angle == 0.0)
        return true;
    if (hasCapability(PanelRotationAnyAngle))
        return true;
    if (hasCapability(PanelRotationSteps90))
        // Not-a-number and infinities leave a remainder that is not 0.
        return std::fmod(std::trunc(std::fabs(angle)), 90.0) == 0.0;
    return false;
}

bool PlatformDefinition::enforcesLowLatencyMode(CanvasProperties const& properties) const
{
    return forcesLowLatency(properties.capacity);
}

bool PlatformDefinition::isPrimaryOutput(unsigned int output, unsigned int redundancyMask) const
{
    return getPrimaryOutputIndex(output, redundancyMask) == output;
}

bool PlatformDefinition::isPrimaryTrunk(unsigned int trunk, unsigned int redundancyMask) const
{
    return getPrimaryTrunkIndex(trunk, redundancyMask) == trunk;
}

LoopCableRedundancyState PlatformDefinition::getLoopCableRedundancyState(unsigned int loop,
                                                                         ChannelLoopState const& loopState) const
{
    // Empty means that no interface of the loop has been seen yet. A disagreement therefore
    // returns at once, and an empty value after the walk becomes NoLoop.
    LoopCableRedundancyState agreed;
    for (auto const& [tx, rx] : loopState.loops()) {
        if (getRedundantLoopIndex(tx.output) != loop)
            continue;
        // The virtual overload decides the state. In this class it answers NoLoop, so a platform
        // without redundancy never shows a loop here.
        CableRedundancyState const state = getCableRedundancyState(tx, rx);
        if (agreed && *agreed != state)
            return std::nullopt;
        agreed = state;
    }
    return agreed ? agreed : LoopCableRedundancyState(CableRedundancyState::NoLoop);
}

RedundancyConnections PlatformDefinition::getLoopRedundancies(unsigned int loop,
                                                              ChannelLoopState const& loopState) const
{
    RedundancyConnections connections;
    for (auto const& [tx, rx] : loopState.loops()) {
        if (getRedundantLoopIndex(tx.output) != loop)
            continue;
        // Data-distribution units behind one output share its index: the
        // first of them speaks for it.
        connections.try_emplace(tx.output, RedundancyConnection{getCableRedundancyState(tx, rx), outputIndices(rx)});
    }
    removePermutations(connections);
    return connections;
}

RedundancyConnections PlatformDefinition::badRedundancyConnections(unsigned int redundancyMask,
                                                                   ChannelLoopState const& loopState) const
{
    RedundancyConnections connections;
    for (auto const& [tx, rx] : loopState.loops()) {
        // The mask is indexed by loop, not by output, so both outputs of a pair are held against
        // the same bit.
        bool const enabled = isRedundancyEnabled(getRedundantLoopIndex(tx.output), redundancyMask);
        CableRedundancyState const state = getCableRedundancyState(tx, rx);
        if (contradictsMask(state, enabled))
            connections.try_emplace(tx.output, RedundancyConnection{state, outputIndices(rx)});
    }
    removePermutations(connections);
    return connections;
}

bool PlatformDefinition::supportsGenlockSource(VideoInputKey const& key) const
{
    // The internal source is accepted whether or not getGenlockSources() lists it.
    if (key == VideoInputKey{VideoInputType::Internal, 0})
        return true;
    for (VideoInputKey const& source : getGenlockSources()) {
        if (source == key)
            return true;
    }
    return false;
}

// The match is by equality with a whole capacity, so a default size at another frame rate is not a
// default.
bool PlatformDefinition::isDefaultCanvasCapacity(CanvasCapacity const& capacity) const
{
    for (CanvasCapacityDefinition const& definition : getDefaultCanvasCapacities()) {
        if (definition.capacity == capacity)
            return true;
    }
    return false;
}
