#include "kv70_platform_definition.h"

#include <halcyte_objects/panel/channel_loop_state.h>

#include <QString>

#include <array>

namespace {

constexpr unsigned int trunkCount = 4;
constexpr unsigned int outputsPerTrunk = 10;
constexpr unsigned int firstTrunkInterface = 40;
constexpr unsigned int firstVQInterface = 44;

// The outputs of each trunk, in order.
std::array<std::vector<unsigned int>, trunkCount> const& trunkOutputTable()
{
    static std::array<std::vector<unsigned int>, trunkCount> const table = [] {
        std::array<std::vector<unsigned int>, trunkCount> outputs;
        for (unsigned int trunk = 0; trunk < trunkCount; ++trunk) {
            for (unsigned int position = 0; position < outputsPerTrunk; ++position)
                outputs[trunk].push_back(trunk * outputsPerTrunk + position);
        }
        return outputs;
    }();
    return table;
}

} // namespace

KV70PlatformDefinition::KV70PlatformDefinition()
{
    setCapabilityFlags(capabilityFlags() | (quint64(1) << Failover));
    buildTrunkOutputs();
    buildOutputLookup();
}

void KV70PlatformDefinition::buildTrunkOutputs()
{
    for (unsigned int trunk = 0; trunk < trunkCount; ++trunk)
        m_trunks[trunk] = Trunk{trunkOutputTable()[trunk], firstTrunkInterface + trunk, firstVQInterface + trunk};
}

void KV70PlatformDefinition::buildOutputLookup()
{
    for (auto const& item : m_trunks) {
        // Named copies rather than a structured binding: the lambda below captures them.
        unsigned int const trunk = item.first;
        Trunk const& record = item.second;
        // A pairs with B and C with D; the even trunk holds the primaries.
        unsigned int const partnerTrunk = trunk % 2 == 0 ? trunk + 1 : trunk - 1;
        Trunk const& partner = m_trunks.at(partnerTrunk);
        bool const primaryHere = trunk % 2 == 0;
        auto entry = [&](InterfaceType type, unsigned int position, unsigned int own, unsigned int other) {
            m_lookup[own] = LookupEntry{type, trunk, position, primaryHere ? own : other, primaryHere ? other : own};
        };
        for (unsigned int position = 0; position < record.outputs.size(); ++position) {
            entry(InterfaceType::TrunkOutput, position, record.outputs[position], partner.outputs[position]);
            m_videoOutputInterfaces.push_back(record.outputs[position]);
        }
        entry(InterfaceType::VQInterface, 0, record.vqInterface, partner.vqInterface);
        m_videoOutputInterfaces.push_back(record.vqInterface);
        // The trunk interface carries no video of its own.
        entry(InterfaceType::TrunkInterface, 0, record.trunkInterface, partner.trunkInterface);
    }
}

KV70PlatformDefinition::LookupEntry const* KV70PlatformDefinition::lookup(unsigned int interfaceIndex) const
{
    auto const found = m_lookup.find(interfaceIndex);
    return found == m_lookup.end() ? nullptr : &found->second;
}

Platform KV70PlatformDefinition::getPlatform() const
{
    return Platform::KV70;
}

std::optional<PlatformDefinition::InterfaceType> KV70PlatformDefinition::getInterfaceType(
    unsigned int interfaceIndex) const
{
    if (LookupEntry const* entry = lookup(interfaceIndex))
        return entry->type;
    return std::nullopt;
}

unsigned int KV70PlatformDefinition::getOutputCount() const
{
    return trunkCount * outputsPerTrunk;
}

unsigned int KV70PlatformDefinition::getTrunkCount() const
{
    return trunkCount;
}

unsigned int KV70PlatformDefinition::getOutputsPerTrunk() const
{
    return outputsPerTrunk;
}

bool KV70PlatformDefinition::hasTrunks() const
{
    return true;
}

bool KV70PlatformDefinition::isVQOutput(unsigned int output) const
{
    return getInterfaceType(output) == InterfaceType::VQInterface;
}

std::optional<std::vector<unsigned int>> KV70PlatformDefinition::getInterfaceIndices(InterfaceType type,
                                                                                     unsigned int trunk) const
{
    auto const found = m_trunks.find(trunk);
    if (found == m_trunks.end())
        return std::nullopt;
    Trunk const& record = found->second;
    switch (type) {
    case InterfaceType::TrunkOutput:
        return record.outputs;
    case InterfaceType::VQInterface:
        return std::vector<unsigned int>{record.vqInterface};
    case InterfaceType::TrunkInterface:
        return std::vector<unsigned int>{record.trunkInterface};
    case InterfaceType::VideoOutput:
        break;
    }
    return std::nullopt;
}

unsigned int KV70PlatformDefinition::getTrunkIndexForOutputIndex(unsigned int output) const
{
    LookupEntry const* entry = lookup(output);
    return entry ? entry->trunk : 0;
}

QString KV70PlatformDefinition::getOutputName(unsigned int output) const
{
    LookupEntry const* entry = lookup(output);
    if (!entry)
        return QString();
    return getTrunkName(entry->trunk) + QString::number(entry->position + 1);
}

QString KV70PlatformDefinition::getTrunkName(unsigned int trunk) const
{
    if (m_trunks.count(trunk) == 0)
        return QString();
    return QString(QChar(char16_t(u'A' + trunk)));
}

unsigned int KV70PlatformDefinition::getRedundantLoopCount() const
{
    return trunkCount / 2;
}

unsigned int KV70PlatformDefinition::getLoopOutputIndex(unsigned int trunk) const
{
    return trunk / 2;
}

unsigned int KV70PlatformDefinition::getRedundantLoopIndex(unsigned int output) const
{
    return getTrunkIndexForOutputIndex(output) / 2;
}

QString KV70PlatformDefinition::getRedundantLoopName(unsigned int output) const
{
    LookupEntry const* entry = lookup(output);
    if (!entry)
        return QString();
    return getOutputName(entry->primary) + QLatin1Char('&') + getOutputName(entry->backup);
}

unsigned int KV70PlatformDefinition::getPrimaryOutputIndex(unsigned int output, unsigned int redundancyMask) const
{
    LookupEntry const* entry = lookup(output);
    unsigned int const loop = getRedundantLoopIndex(output);
    if (entry && loop < 32 && (redundancyMask >> loop) & 1u)
        return entry->primary;
    return output;
}

unsigned int KV70PlatformDefinition::getPrimaryTrunkIndex(unsigned int trunk, unsigned int redundancyMask) const
{
    if (trunk < 64 && (redundancyMask >> (trunk / 2)) & 1u)
        return trunk & ~1u;
    return trunk;
}

unsigned int KV70PlatformDefinition::getBackupOutputIndex(unsigned int output) const
{
    LookupEntry const* entry = lookup(output);
    return entry ? entry->backup : output;
}

unsigned int KV70PlatformDefinition::getBackupTrunkIndex(unsigned int trunk) const
{
    return trunk | 1u;
}

CableRedundancyState KV70PlatformDefinition::getCableRedundancyState(PanelInterface const& tx,
                                                                     ChannelLoopState const& loopState) const
{
    return getCableRedundancyState(tx, loopState.getRxInterfaces(tx));
}

std::vector<unsigned int> KV70PlatformDefinition::getVideoOutputInterfaceIndices() const
{
    return m_videoOutputInterfaces;
}

CableRedundancyState KV70PlatformDefinition::getCableRedundancyState(PanelInterface const& tx,
                                                                     InterfaceSet const& rx) const
{
    if (rx.empty())
        return CableRedundancyState::NoLoop;
    if (rx.size() > 1)
        return CableRedundancyState::OneToMany;
    PanelInterface const& receiver = *rx.begin();
    LookupEntry const* sender = lookup(tx.output);
    LookupEntry const* returned = lookup(receiver.output);
    if (!sender || !returned || sender->type != InterfaceType::TrunkOutput
        || returned->type != InterfaceType::TrunkOutput)
        return CableRedundancyState::IncorrectLoop;
    // A backup output is its own backup: what it sends arriving back on
    // itself is no loop to its partner.
    if (receiver.output == tx.output)
        return CableRedundancyState::IncorrectLoop;
    if (returned->backup != tx.output && sender->backup != receiver.output)
        return CableRedundancyState::IncorrectLoop;
    return receiver.quibIndex == tx.quibIndex ? CableRedundancyState::Loop : CableRedundancyState::IncorrectLoop;
}

std::optional<unsigned int> KV70PlatformDefinition::getOutputIndexOnTrunk(unsigned int interfaceIndex) const
{
    if (LookupEntry const* entry = lookup(interfaceIndex))
        return entry->position;
    return std::nullopt;
}
