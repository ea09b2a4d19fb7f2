/*
 * Holds two independent maps of calibration records, one by video input and one by fixture type,
 * and streams them one after the other. Lookups hand out copies, so a changed record takes effect
 * only once it is passed back to the matching setter. The stream has no marker for which map is
 * which: load relies on save writing the inputs first.
 */
#include "gravisk_preset.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tagged_value_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

void* createGraviskPreset()
{
    return new GraviskPreset;
}

TagFactoryRegistrar const s_graviskPresetFactory(GraviskPreset::_getClassTag(), &createGraviskPreset,
                                                 &typeid(GraviskPreset));

template <typename Map>
std::optional<typename Map::mapped_type> lookUp(Map const& map, typename Map::key_type const& key)
{
    // Uses find rather than operator[], which would insert a default record for a missing key and
    // cannot be called on a const map.
    auto const it = map.find(key);
    if (it == map.end())
        return std::nullopt;
    return it->second;
}

} // namespace

std::optional<Gravisk::InputProperties> GraviskPreset::getInputProperties(VideoInputKey const& key) const
{
    return lookUp(m_inputProperties, key);
}

void GraviskPreset::setInputProperties(VideoInputKey const& key, Gravisk::InputProperties const& properties)
{
    // Inserts a new entry or replaces the whole record of an existing one; nothing is merged.
    m_inputProperties[key] = properties;
}

bool GraviskPreset::removeInputProperties(VideoInputKey const& key)
{
    return m_inputProperties.erase(key) > 0;
}

std::optional<Gravisk::OutputProperties> GraviskPreset::getOutputProperties(FixTemplateKey const& key) const
{
    return lookUp(m_outputProperties, key);
}

void GraviskPreset::setOutputProperties(FixTemplateKey const& key, Gravisk::OutputProperties const& properties)
{
    m_outputProperties[key] = properties;
}

bool GraviskPreset::removeOutputProperties(FixTemplateKey const& key)
{
    return m_outputProperties.erase(key) > 0;
}

void GraviskPreset::load(InStream& in)
{
    // Without clearing, entries absent from the stream would survive the load.
    m_inputProperties.clear();
    m_outputProperties.clear();

    in.readStartTag(_TAG_map);
    quint32 count = 0;
    in >> count;
    // The count alone ends the loop; with a count of 0 the end tag follows at once and the map
    // stays empty.
    for (quint32 i = 0; i < count; ++i) {
        VideoInputKey key;
        Gravisk::InputProperties properties;
        in >> key;
        readTaggedValue(in, properties);
        m_inputProperties[key] = properties;
    }
    in.readEndTag(_TAG_map);

    in.readStartTag(_TAG_map);
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        FixTemplateKey key;
        Gravisk::OutputProperties properties;
        readTaggedValue(in, key);
        readTaggedValue(in, properties);
        m_outputProperties[key] = properties;
    }
    in.readEndTag(_TAG_map);
}

void GraviskPreset::save(OutStream& out) const
{
    out.writeStartTag(_TAG_map, true);
    out << quint32(m_inputProperties.size());
    // The map iterates in key order, so the order in which entries were set does not affect the
    // stream.
    for (auto const& [key, properties] : m_inputProperties) {
        out << key;
        writeTaggedValue(out, properties);
    }
    out.writeEndTag(_TAG_map);

    out.writeStartTag(_TAG_map, true);
    out << quint32(m_outputProperties.size());
    for (auto const& [key, properties] : m_outputProperties) {
        writeTaggedValue(out, key);
        writeTaggedValue(out, properties);
    }
    out.writeEndTag(_TAG_map);
}

bool operator==(GraviskPreset const& a, GraviskPreset const& b)
{
    // Map equality needs the same number of entries and equal pairs in order; the records compare
    // their xy fuzzily, so equal presets need not be identical bit for bit.
    return a.inputProperties() == b.inputProperties() && a.outputProperties() == b.outputProperties();
}

bool operator!=(GraviskPreset const& a, GraviskPreset const& b)
{
    return !(a == b);
}
