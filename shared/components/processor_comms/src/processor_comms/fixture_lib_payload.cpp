/*
 * Reads and writes three container forms as a start tag, a 32-bit count, the class-tagged elements
 * and an end tag. Each reader empties its output, has readCount compare the count with the bytes
 * left, and only then reads elements, so a refused count leaves the output empty and the end tag
 * unread. The elements go through PayloadFields, and the size constants here have to agree with
 * the forms it uses.
 */
#include "fixture_lib_payload.h"
#include "payload_fields.h"
#include "payload_in_stream.h"

#include <gorvik_core/io/stream_tags.h>

namespace FixtureLibPayload {

namespace {

// Tagged forms: tag, UUID, firmware version, issue; tag, family,
// manufacturer, product.
constexpr quint64 kPackIdBytes = 2 + 16 + 4 + 1;
// A key takes 6 bytes and a pack id 23, so a map entry needs 29.
constexpr quint64 kKeyBytes = 2 + 1 + 2 + 1;

// The container's start tag and count, the count checked against what its
// elements need.
bool readCount(InStream& in, unsigned int tag, quint64 elementBytes, quint32& count)
{
    in.readStartTag(tag);
    count = 0;
    in >> count;
    // The product is taken in 64 bits: 0xFFFFFFFF elements of 23 bytes would wrap in 32 bits and
    // could pass for a smaller size.
    return PayloadInStream::holds(in, quint64(count) * elementBytes);
}

} // namespace

bool readPackIds(InStream& in, std::vector<FixturePackId>& ids)
{
    ids.clear();
    quint32 count = 0;
    if (!readCount(in, _TAG_vector, kPackIdBytes, count))
        return false;
    // The count has passed the check, so the payload's size bounds this allocation.
    ids.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        FixturePackId id;
        PayloadFields::readTagged(in, id);
        ids.push_back(id);
    }
    in.readEndTag(_TAG_vector);
    return true;
}

void writePackIds(OutStream& out, std::vector<FixturePackId> const& ids)
{
    out.writeStartTag(_TAG_vector, true);
    out << quint32(ids.size());
    for (FixturePackId const& id : ids)
        PayloadFields::writeTagged(out, id);
    out.writeEndTag(_TAG_vector);
}

bool readKeys(InStream& in, std::set<FixTemplateKey>& keys)
{
    keys.clear();
    quint32 count = 0;
    if (!readCount(in, _TAG_set, kKeyBytes, count))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        FixTemplateKey key;
        PayloadFields::readTagged(in, key);
        // A repeated key collapses, so the set can end up smaller than the count.
        keys.insert(key);
    }
    in.readEndTag(_TAG_set);
    return true;
}

void writeKeys(OutStream& out, std::set<FixTemplateKey> const& keys)
{
    out.writeStartTag(_TAG_set, true);
    out << quint32(keys.size());
    for (FixTemplateKey const& key : keys)
        PayloadFields::writeTagged(out, key);
    out.writeEndTag(_TAG_set);
}

bool readPreferences(InStream& in, std::map<FixTemplateKey, FixturePackId>& preferences)
{
    preferences.clear();
    quint32 count = 0;
    if (!readCount(in, _TAG_map, kKeyBytes + kPackIdBytes, count))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        FixTemplateKey key;
        FixturePackId id;
        PayloadFields::readTagged(in, key);
        PayloadFields::readTagged(in, id);
        // For a repeated key the id read last wins.
        preferences[key] = id;
    }
    in.readEndTag(_TAG_map);
    return true;
}

void writePreferences(OutStream& out, std::map<FixTemplateKey, FixturePackId> const& preferences)
{
    out.writeStartTag(_TAG_map, true);
    out << quint32(preferences.size());
    for (auto const& [key, id] : preferences) {
        PayloadFields::writeTagged(out, key);
        PayloadFields::writeTagged(out, id);
    }
    out.writeEndTag(_TAG_map);
}

} // namespace FixtureLibPayload
