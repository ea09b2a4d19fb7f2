#include "session_fixture_library_data.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

namespace {

TagFactoryRegistrar const s_sessionFixtureLibraryDataFactory(SessionFixtureLibraryData::_getClassTag(),
                                                             &createSessionFixtureLibraryData,
                                                             &typeid(Archive::ObjectBase));

template <typename Map>
void writeTaggedMap(OutStream& out, Map const& items)
{
    out.writeStartTag(_TAG_map, true);
    out << quint32(items.size());
    for (auto const& entry : items) {
        writeTaggedValue(out, entry.first);
        writeTaggedValue(out, entry.second);
    }
    out.writeEndTag(_TAG_map);
}

// Each value is read into its key's entry, made default when new.
template <typename Map>
void readTaggedMap(InStream& in, Map& items)
{
    items.clear();
    in.readStartTag(_TAG_map);
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        typename Map::key_type key;
        readTaggedValue(in, key);
        readTaggedValue(in, items[key]);
    }
    in.readEndTag(_TAG_map);
}

template <typename T>
void writeTaggedVector(OutStream& out, std::vector<T> const& items)
{
    out.writeStartTag(_TAG_vector, true);
    out << quint32(items.size());
    for (auto const& item : items)
        writeTaggedValue(out, item);
    out.writeEndTag(_TAG_vector);
}

// Nothing is reserved by the stored count: a damaged count fails on the
// missing data rather than allocating for it.
template <typename T>
void readTaggedVector(InStream& in, std::vector<T>& items)
{
    items.clear();
    in.readStartTag(_TAG_vector);
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        items.emplace_back();
        readTaggedValue(in, items.back());
    }
    in.readEndTag(_TAG_vector);
}

} // namespace

void SessionFixtureLibraryData::load(InStream& in)
{
    readTaggedMap(in, preferredPacks);
    readTaggedVector(in, packOrder);
    readTaggedMap(in, packs);
    readTaggedVector(in, fixtureEntries);
    // A new cache entry's load gives it a template of its own to read into.
    readTaggedMap(in, templateCache);
    // The cache adds to what it holds, so it starts empty like the others.
    manufacturers.clear();
    readTaggedValue(in, manufacturers);
}

void SessionFixtureLibraryData::save(OutStream& out) const
{
    writeTaggedMap(out, preferredPacks);
    writeTaggedVector(out, packOrder);
    writeTaggedMap(out, packs);
    writeTaggedVector(out, fixtureEntries);
    writeTaggedMap(out, templateCache);
    writeTaggedValue(out, manufacturers);
}

SessionFixtureLibraryData* SessionFixtureLibraryData::clone() const
{
    return new SessionFixtureLibraryData(*this);
}

void* createSessionFixtureLibraryData()
{
    return static_cast<Archive::ObjectBase*>(new SessionFixtureLibraryData);
}
