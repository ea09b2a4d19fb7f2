#include "panel_network_state.h"

#include <halcyte_objects/data_model/object_base_block.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

namespace {

TagFactoryRegistrar const s_panelNetworkStateFactory(PanelNetworkState::_getClassTag(), &createPanelNetworkState,
                                                     &typeid(Archive::ObjectBase));
TagFactoryRegistrar const s_trunkFactory(PanelNetworkState::TrunkDetails::_getClassTag(),
                                         &createPanelNetworkState_TrunkDetails,
                                         &typeid(PanelNetworkState::TrunkDetails));

} // namespace

void PanelNetworkState::TrunkDetails::load(InStream& in)
{
    quint8 mode = 0;
    in >> hasLink >> automaticDetection >> mode;
    distributionMode = TrunkDistributionMode(mode);
}

void PanelNetworkState::TrunkDetails::save(OutStream& out) const
{
    out << hasLink << automaticDetection << quint8(distributionMode);
}

bool operator==(PanelNetworkState::TrunkDetails const& a, PanelNetworkState::TrunkDetails const& b)
{
    return a.hasLink == b.hasLink && a.distributionMode == b.distributionMode
           && a.automaticDetection == b.automaticDetection;
}

PanelNetworkState::PanelNetworkState(int trunkCount)
{
    for (int trunk = 0; trunk < trunkCount; ++trunk)
        m_trunks.emplace(quint32(trunk), TrunkDetails());
}

void PanelNetworkState::load(InStream& in)
{
    Halcyte::skipLegacyObjectBaseBlock(in);

    m_links.clear();
    in.readStartTag(_TAG_map);
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        PanelInterface interface;
        readTaggedValue(in, interface);
        bool link = false;
        in >> link;
        m_links.insert_or_assign(interface, link);
    }
    in.readEndTag(_TAG_map);

    m_trunks.clear();
    in.readStartTag(_TAG_map);
    count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        quint32 trunk = 0;
        in >> trunk;
        TrunkDetails details;
        readTaggedValue(in, details);
        m_trunks.insert_or_assign(trunk, details);
    }
    in.readEndTag(_TAG_map);

    readTaggedValue(in, m_channelLoopState);
}

void PanelNetworkState::save(OutStream& out) const
{
    out.writeStartTag(_TAG_map, true);
    out << quint32(m_links.size());
    for (auto const& [interface, link] : m_links) {
        writeTaggedValue(out, interface);
        out << link;
    }
    out.writeEndTag(_TAG_map);

    out.writeStartTag(_TAG_map, true);
    out << quint32(m_trunks.size());
    for (auto const& [trunk, details] : m_trunks) {
        out << trunk;
        writeTaggedValue(out, details);
    }
    out.writeEndTag(_TAG_map);

    writeTaggedValue(out, m_channelLoopState);
}

unsigned int PanelNetworkState::getInstanceTag() const
{
    return _getClassTag();
}

Archive::ObjectBase* PanelNetworkState::clone() const
{
    return new PanelNetworkState(*this);
}

bool PanelNetworkState::hasLink(PanelInterface const& interface) const
{
    auto const found = m_links.find(interface);
    return found != m_links.end() && found->second;
}

bool PanelNetworkState::hasLink(unsigned int output) const
{
    // The interfaces of one output are adjacent in the map's order.
    auto entry = m_links.lower_bound(PanelInterface(output, 0));
    for (; entry != m_links.end() && entry->first.output == output; ++entry) {
        if (entry->second)
            return true;
    }
    return false;
}

void PanelNetworkState::setHasLink(PanelInterface const& interface, bool hasLink)
{
    m_links.insert_or_assign(interface, hasLink);
}

bool PanelNetworkState::clearLink(PanelInterface const& interface)
{
    return m_links.erase(interface) != 0;
}

bool PanelNetworkState::trunkHasLink(unsigned int trunk) const
{
    TrunkDetails const* details = findTrunk(trunk);
    return details && details->hasLink;
}

std::optional<PanelNetworkState::TrunkDistributionMode>
PanelNetworkState::getTrunkDistributionMode(unsigned int trunk) const
{
    TrunkDetails const* details = findTrunk(trunk);
    if (!details)
        return std::nullopt;
    return details->distributionMode;
}

bool PanelNetworkState::isAutomaticTrunkDistributionModeDetectionEnabled(unsigned int trunk) const
{
    TrunkDetails const* details = findTrunk(trunk);
    return details && details->automaticDetection;
}

void PanelNetworkState::setTrunkDistributionMode(unsigned int trunk, TrunkDistributionMode mode)
{
    if (TrunkDetails* details = findTrunk(trunk))
        details->distributionMode = mode;
}

void PanelNetworkState::setAutomaticTrunkDistributionModeDetection(unsigned int trunk, bool enabled)
{
    if (TrunkDetails* details = findTrunk(trunk))
        details->automaticDetection = enabled;
}

void PanelNetworkState::setTrunkHasLink(unsigned int trunk, bool hasLink)
{
    if (TrunkDetails* details = findTrunk(trunk))
        details->hasLink = hasLink;
}

PanelNetworkState::TrunkDetails* PanelNetworkState::findTrunk(unsigned int trunk)
{
    auto const found = m_trunks.find(trunk);
    return found == m_trunks.end() ? nullptr : &found->second;
}

PanelNetworkState::TrunkDetails const* PanelNetworkState::findTrunk(unsigned int trunk) const
{
    auto const found = m_trunks.find(trunk);
    return found == m_trunks.end() ? nullptr : &found->second;
}

void* createPanelNetworkState()
{
    return createAs<Archive::ObjectBase, PanelNetworkState>();
}

void* createPanelNetworkState_TrunkDetails()
{
    return new PanelNetworkState::TrunkDetails;
}
