/*
 * Streams and edits a row of live controls together with two parallel vectors, group ids and
 * source keys, in which entry i belongs to control i of the inherited template. Taking a template
 * copies its controls and then resets both vectors to unbound. Loading reads the template first,
 * then the bindings, adapts older layouts and ends by sizing the vectors to the controls.
 * Assignments and lookups by group or source key work on these vectors alone.
 */
#include "live_control_profile.h"

#include <halcyte_objects/data_model/object_base_block.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_liveControlProfileFactory(LiveControlProfile::_getClassTag(), &createLiveControlProfile,
                                                      &typeid(Archive::ObjectBase));

constexpr quint16 firstVersionWithProtocol = 32;
constexpr quint16 firstVersionWithSourceKeys = 33;
// Bindings of these versions belonged to a layout of controls now dropped.
constexpr quint16 lastVersionWithDroppedBindings = 33;
constexpr quint16 lastVersionWithProtocolsFromZero = 252;
constexpr quint16 lastVersionWithWrappedTemplate = 403;

// Collects matching positions in ascending order, or none if nothing matches: values 5, 7, 5
// searched for 5 give 0 and 2. Searching for the unbound marker therefore lists the unbound
// controls.
template <typename T>
std::vector<unsigned int> indexesOf(std::vector<T> const& values, T const& wanted)
{
    std::vector<unsigned int> indexes;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == wanted)
            indexes.push_back(unsigned(i));
    }
    return indexes;
}

} // namespace

LiveControlProfile::LiveControlProfile(LiveControlProfileTemplate const& profileTemplate)
    : LiveControlProfileTemplate(profileTemplate)
{
    unbindAll();
}

LiveControlProfile& LiveControlProfile::operator=(LiveControlProfileTemplate const& profileTemplate)
{
    // Assigning a profile's own template part to it must change nothing; without this check the
    // unbinding below would wipe its bindings.
    if (&profileTemplate == static_cast<LiveControlProfileTemplate const*>(this))
        return *this;
    LiveControlProfileTemplate::operator=(profileTemplate);
    // Runs after the template is copied, because the new control count sets the size of both
    // vectors.
    unbindAll();
    return *this;
}

void LiveControlProfile::load(InStream& in)
{
    if (in.version() <= lastVersionWithWrappedTemplate) {
        Halcyte::skipObjectBaseBlock(in);
        in.readStartTag(LiveControlProfileTemplate::_getClassTag());
        LiveControlProfileTemplate::load(in);
        in.readEndTag(LiveControlProfileTemplate::_getClassTag());
    } else {
        LiveControlProfileTemplate::load(in);
    }
    in >> enabled;
    if (in.version() >= firstVersionWithProtocol)
        in >> protocol >> universe;
    in >> startAddress >> m_groupIds;
    if (in.version() >= firstVersionWithSourceKeys)
        in >> m_sourceKeys;
    // The old bindings are still read above, so that the stream stands at the right place for what
    // follows, and only then dropped. Version 33 is the one version that reads source keys and
    // drops them here.
    if (in.version() <= lastVersionWithDroppedBindings) {
        m_groupIds.clear();
        m_sourceKeys.clear();
    }
    // Shifts the old numbering onto the enum: a stored 2 becomes 3, Sacn. Streams below version 32
    // hold no protocol, so a default profile goes from 0 to 1, Dmx.
    if (in.version() <= lastVersionWithProtocolsFromZero)
        ++protocol;
    // Bindings are indexed by control: a stream whose vectors do not match
    // its controls must not leave an index without its entry.
    fitBindingsToControls();
}

void LiveControlProfile::save(OutStream& out) const
{
    LiveControlProfileTemplate::save(out);
    out << enabled << protocol << universe << startAddress << m_groupIds << m_sourceKeys;
}

LiveControlProfile* LiveControlProfile::clone() const
{
    return new LiveControlProfile(*this);
}

void LiveControlProfile::setProtocol(quint32 newProtocol)
{
    protocol = newProtocol;
    universe = newProtocol == Sacn ? 1 : 0;
}

void LiveControlProfile::assignGroup(std::vector<unsigned int> const& indexes, quint32 groupId)
{
    // A control appended through the template has no binding slot until the
    // bindings are fitted, so an index past them is ignored.
    for (unsigned int i : indexes) {
        if (i < m_groupIds.size())
            m_groupIds[i] = groupId;
    }
}

std::vector<unsigned int> LiveControlProfile::controlIndexesForGroup(quint32 groupId) const
{
    return indexesOf(m_groupIds, groupId);
}

void LiveControlProfile::assignSourceKey(std::vector<unsigned int> const& indexes, VideoInputKey const& key)
{
    for (unsigned int i : indexes) {
        if (i < m_sourceKeys.size())
            m_sourceKeys[i] = key;
    }
}

std::vector<unsigned int> LiveControlProfile::controlIndexesForSourceKey(VideoInputKey const& key) const
{
    return indexesOf(m_sourceKeys, key);
}

void LiveControlProfile::unbindAll()
{
    m_groupIds.assign(m_controls.size(), noGroup);
    m_sourceKeys.assign(m_controls.size(), noSourceKey);
}

void LiveControlProfile::fitBindingsToControls()
{
    // Unlike unbindAll, this keeps existing entries: with 2 bindings and 4 controls, the first two
    // stay and the last two become unbound; surplus entries are cut off.
    m_groupIds.resize(m_controls.size(), noGroup);
    m_sourceKeys.resize(m_controls.size(), noSourceKey);
}

void* createLiveControlProfile()
{
    // With two base classes the address of the ObjectBase part may differ from that of the whole
    // object, so the cast must come before the type is lost in the void pointer.
    return static_cast<Archive::ObjectBase*>(new LiveControlProfile);
}
