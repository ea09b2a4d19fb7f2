/*
 * Checks a directory that maps numbers to object ids and back, held as two maps that mirror each
 * other. Lookups must hit a number exactly, and saving writes both maps in key order, so equal
 * directories give equal bytes. Loading replaces the former content, but only once the data has
 * proved readable; on malformed input it throws and leaves the directory as it was.
 */
#include "stream_test_helpers.h"

#include <archive/directory_base.h>

#include <gorvik_core/io/tag_registry.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// A directory filled through its protected maps.
class FilledDirectory : public DirectoryBase
{
public:
    // Both maps are filled together, so that each stays the inverse of the other. Use a number or
    // an id once per directory: a repeat would leave its old partner behind in the opposite map.
    void add(decimal number, Archive::ObjectId id)
    {
        m_numberToId[number] = id;
        m_idToNumber[id] = number;
    }
};

TEST(DirectoryBase, LooksUpExactNumbersOnly)
{
    FilledDirectory directory;
    directory.add(1.0, 7);
    directory.add(2.5, 3);
    EXPECT_EQ(directory.getId(1.0), 7u);
    EXPECT_EQ(directory.getId(2.5), 3u);
    // 2.0 lies between the two stored numbers, so a search that settled for a neighbour would be
    // noticed.
    EXPECT_EQ(directory.getId(2.0), Archive::NoId);
    EXPECT_EQ(DirectoryBase().getId(0.0), Archive::NoId);
}

TEST(DirectoryBase, WritesBothMapsInOrderAndRoundTrips)
{
    FilledDirectory directory;
    // The larger number goes in first and gets the smaller id, so neither map can come out right
    // by insertion order alone.
    directory.add(2.0, 1);
    directory.add(1.0, 5);
    QByteArray const bytes = streamBytes([&](OutStream& out) { directory.save(out); });
    // Map tag, count, then (number, id) by number; map tag, count, then (id, number) by id.
    QByteArray const expected = QByteArray::fromHex("0008" "00000002"
                                                    "3ff0000000000000" "00000005"
                                                    "4000000000000000" "00000001"
                                                    "0008" "00000002"
                                                    "00000001" "4000000000000000"
                                                    "00000005" "3ff0000000000000");
    EXPECT_EQ(bytes.toHex(), expected.toHex());

    FilledDirectory read;
    read.add(9.0, 9); // replaced by loading
    readBytes(bytes, [&](InStream& in) { read.load(in); });
    EXPECT_EQ(read.numberToId(), directory.numberToId());
    EXPECT_EQ(read.idToNumber(), directory.idToNumber());
}

TEST(DirectoryBase, MalformedDataFailsAndLeavesTheDirectory)
{
    FilledDirectory directory;
    directory.add(1.0, 5);
    QByteArray const good = streamBytes([&](OutStream& out) { directory.save(out); });
    struct Case {
        char const* name;
        QByteArray bytes;
    };
    // Cutting three bytes ends the data inside the last entry of the second map, when the first
    // has already been read in full. A load that filled the maps as it went would be caught by
    // this case.
    Case const cases[] = {
        {"truncated", good.left(good.size() - 3)},
        {"wrong tag", QByteArray::fromHex("0009") + good.mid(2)},
        {"count beyond the data", QByteArray::fromHex("0008" "7fffffff")},
        {"empty", QByteArray()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        FilledDirectory read;
        // This entry must survive the failed load.
        read.add(4.0, 4);
        EXPECT_THROW(readBytes(c.bytes, [&](InStream& in) { read.load(in); }), std::runtime_error);
        EXPECT_EQ(read.getId(4.0), 4u);
    }
}

TEST(DirectoryBase, FactoryMakesAnEmptyDirectory)
{
    // The factory hands over a raw pointer, and the unique_ptr takes on deleting the object.
    std::unique_ptr<DirectoryBase> made(static_cast<DirectoryBase*>(TagRegistry::makeObject(53)));
    EXPECT_TRUE(made->numberToId().empty());
    EXPECT_EQ(made->getInstanceTag(), 53u);
}

} // namespace
