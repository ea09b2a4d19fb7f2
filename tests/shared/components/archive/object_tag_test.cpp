/*
 * Checks the byte layout of an ObjectTag in a stream, its default state, and the registry entries
 * that link class tags to names and factories. The literal bytes matter beyond the round trip,
 * since a change made to both save and load would still round-trip.
 */
#include "stream_test_helpers.h"

#include <archive/archive_class_tags.h>
#include <archive/object_base.h>
#include <archive/object_tag.h>

#include <gorvik_core/io/tag_registry.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using Archive::ObjectTag;

TEST(ObjectTag, StreamsArrayObjectDatabaseAndRoundTrips)
{
    // The constructor takes database, array, object, but the stream holds array, object, database,
    // each as four bytes with the highest first. The three distinct values expose any swap.
    ObjectTag const tag(0x01020304, 0x0A0B0C0D, 0x11121314);
    QByteArray const bytes = streamBytes([&](OutStream& out) { tag.save(out); });
    EXPECT_EQ(bytes.toHex(), QByteArray("0a0b0c0d" "11121314" "01020304"));

    ObjectTag read;
    readBytes(bytes, [&](InStream& in) { read.load(in); });
    EXPECT_EQ(read, tag);
    EXPECT_EQ(read.getDbId(), 0x01020304u);
    EXPECT_EQ(read.getArrayId(), 0x0A0B0C0Du);
    EXPECT_EQ(read.getObjId(), 0x11121314u);
}

TEST(ObjectTag, TruncatedTagFailsToLoad)
{
    // Seven of the twelve bytes: the array id is whole and the object id lacks its last byte, so
    // the load fails inside a field.
    QByteArray const bytes = QByteArray::fromHex("0a0b0c0d111213");
    ObjectTag read;
    EXPECT_THROW(readBytes(bytes, [&](InStream& in) { read.load(in); }), std::runtime_error);
}

TEST(ObjectTag, DefaultTagNamesNothing)
{
    ObjectTag const none;
    EXPECT_EQ(none.getDbId(), Archive::NoId);
    EXPECT_EQ(none.getArrayId(), Archive::NoId);
    EXPECT_EQ(none.getObjId(), Archive::NoId);
    EXPECT_EQ(none.getInstanceTag(), 55u);
}

TEST(ArchiveClassTags, RegisteredWithNamesAndFactories)
{
    struct Case {
        unsigned int tag;
        char const* name;
        bool hasFactory;
    };
    Case const cases[] = {
        {50, "ArchiveDatabase", false}, {51, "ArchiveArray", false},       {52, "ObjectBase", true},
        {53, "DirectoryBase", true},    {54, "ArchiveFileObjectPtr", false}, {55, "ObjectTag", true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TagRegistry::getString(c.tag), QString::fromLatin1(c.name));
        // A class without a factory still has a name, but making an object of it throws.
        if (!c.hasFactory) {
            EXPECT_THROW(TagRegistry::makeObject(c.tag), std::runtime_error);
        }
    }
    // The cast is unchecked, so the tag number must match the class named here. The unique_ptr
    // then deletes the new object.
    std::unique_ptr<Archive::ObjectBase> base(static_cast<Archive::ObjectBase*>(TagRegistry::makeObject(52)));
    EXPECT_EQ(base->getObjectId(), Archive::NoId);
    std::unique_ptr<ObjectTag> tag(static_cast<ObjectTag*>(TagRegistry::makeObject(55)));
    EXPECT_EQ(*tag, ObjectTag());
}

} // namespace
