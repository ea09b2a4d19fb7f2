/*
 * Holds one luminance per id and derives both maxima on demand. A change to the map empties the
 * two caches, and the next getter that finds its cache empty walks the map and fills both
 * together.
 */
#include "output_colorimetry_state.h"

#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tag_registry.h>

#include <algorithm>

namespace {

TagFactoryRegistrar const s_outputColorimetryStateFactory(OutputColorimetryState::_getClassTag(),
                                                          &createOutputColorimetryState,
                                                          &typeid(Archive::ObjectBase));

} // namespace

void OutputColorimetryState::load(InStream& in)
{
    in >> m_luminances >> m_commonMaxLuminance >> m_maxLuminance;
    // Keeps the rule of setLuminance, which never stores this id, for streamed maps as well.
    m_luminances.erase(noId);
}

void OutputColorimetryState::save(OutStream& out) const
{
    out << m_luminances << m_commonMaxLuminance << m_maxLuminance;
}

unsigned int OutputColorimetryState::getInstanceTag() const
{
    return _getClassTag();
}

Archive::ObjectBase* OutputColorimetryState::clone() const
{
    return new OutputColorimetryState(*this);
}

std::optional<quint16> OutputColorimetryState::getLuminance(quint32 id) const
{
    auto const found = m_luminances.find(id);
    if (found == m_luminances.end())
        return std::nullopt;
    return found->second;
}

void OutputColorimetryState::setLuminance(quint32 id, quint16 luminance)
{
    if (id == noId)
        return;
    // A luminance of 0 is stored like any other, so getLuminance returns 0 for it and not an empty
    // optional.
    m_luminances[id] = luminance;
    clearCachedValues();
}

void OutputColorimetryState::clearLuminance(quint32 id)
{
    if (m_luminances.erase(id) > 0)
        clearCachedValues();
}

void OutputColorimetryState::clearCachedValues()
{
    m_commonMaxLuminance.reset();
    m_maxLuminance.reset();
}

quint16 OutputColorimetryState::getCommonMaxLuminance() const
{
    if (!m_commonMaxLuminance)
        cacheMaxLuminance();
    // The walk may leave the cache empty, hence the default. It is then repeated on each call
    // until a usable luminance arrives.
    return m_commonMaxLuminance.value_or(defaultMaxLuminance);
}

quint16 OutputColorimetryState::getMaxLuminance() const
{
    if (!m_maxLuminance)
        cacheMaxLuminance();
    return m_maxLuminance.value_or(defaultMaxLuminance);
}

// Entries of 0, 800 and 1200 give a common maximum of 800 and a maximum of 1200.
void OutputColorimetryState::cacheMaxLuminance() const
{
    quint16 highest = 0;
    // 0 is an output without a known luminance; 0xFFFF, where the walk
    // starts, never lowers the common maximum.
    quint16 lowest = 0xFFFF;
    for (auto const& [id, luminance] : m_luminances) {
        highest = std::max(highest, luminance);
        if (luminance != 0)
            lowest = std::min(lowest, luminance);
    }
    // Reached with an empty map, or with nothing but 0 and 0xFFFF in it. Returning before the
    // assignments leaves both caches as they were.
    if (lowest == 0xFFFF)
        return;
    m_commonMaxLuminance = lowest;
    m_maxLuminance = highest;
}

void* createOutputColorimetryState()
{
    return createAs<Archive::ObjectBase, OutputColorimetryState>();
}
