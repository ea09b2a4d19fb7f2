/*
 * Holds a named list of controls, streams it and answers questions about the channels and
 * properties it covers. Loading builds the list in local variables and swaps it in at the end,
 * while saving writes the same sequence of name, start tag, count, controls and end tag. The
 * channel total is computed on demand and cached, so code that changes the controls has to reset
 * the cache.
 */
#include "live_control_profile_template.h"

#include "controllable.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

namespace {

TagFactoryRegistrar const s_liveControlProfileTemplateFactory(LiveControlProfileTemplate::_getClassTag(),
                                                              &createLiveControlProfileTemplate,
                                                              &typeid(LiveControlProfileTemplate));

constexpr quint16 lastVersionWithoutTemplates = 33;

} // namespace

void LiveControlProfileTemplate::load(InStream& in)
{
    QString name;
    std::vector<LiveControlDef> controls;
    in >> name;
    in.readStartTag(_TAG_vector);
    quint32 count = 0;
    in >> count;
    // One by one: a damaged count fails on the missing data, not on an
    // allocation made for it.
    for (quint32 i = 0; i < count; ++i) {
        LiveControlDef control;
        readTaggedValue(in, control);
        controls.push_back(control);
    }
    in.readEndTag(_TAG_vector);

    // Reset ahead of the version check, so that the early return for old layouts forgets the
    // cached total too.
    m_footprint = -1;
    // The old content has been read in full by now, which leaves the stream at the data after the
    // template even though nothing is kept.
    if (in.version() <= lastVersionWithoutTemplates) {
        m_name = QString();
        m_controls.clear();
        return;
    }
    m_name = name;
    m_controls.swap(controls);
}

void LiveControlProfileTemplate::save(OutStream& out) const
{
    out << m_name;
    out.writeStartTag(_TAG_vector, true);
    out << quint32(m_controls.size());
    for (LiveControlDef const& control : m_controls)
        writeTaggedValue(out, control);
    out.writeEndTag(_TAG_vector);
}

void LiveControlProfileTemplate::push_back(LiveControlDef const& control)
{
    m_controls.push_back(control);
    // A footprint cached before this control would no longer count it.
    m_footprint = -1;
}

unsigned int LiveControlProfileTemplate::footprint() const
{
    // An empty list caches 0, which differs from the -1 marker and so is not computed again. One
    // 16-bit control and two others give 2 + 1 + 1 = 4.
    if (m_footprint == -1) {
        qint32 channels = 0;
        for (LiveControlDef const& control : m_controls)
            channels += qint32(control.channelCount());
        m_footprint = channels;
    }
    return unsigned(m_footprint);
}

LiveControlProfileTemplate::PropertySet
LiveControlProfileTemplate::getControllableProperties(std::vector<unsigned int> const& indexes) const
{
    PropertySet properties;
    for (unsigned int i : indexes) {
        if (i >= m_controls.size())
            continue;
        unsigned int const property = m_controls[i].property;
        // A bitset throws when asked to set a position outside its size, so the property is
        // checked first. Repeated indexes or properties simply set the same bit again.
        if (property < Controllable::propertyCount)
            properties.set(property);
    }
    return properties;
}

void* createLiveControlProfileTemplate()
{
    return new LiveControlProfileTemplate;
}
