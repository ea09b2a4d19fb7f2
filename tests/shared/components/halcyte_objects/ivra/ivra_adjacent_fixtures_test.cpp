/*
 * Checks how IvraAdjacentFixtures starts out, answers lookups, clones and travels through the
 * archive stream. The sample object and its hex text kSample describe the same state, so a change
 * to one needs the matching change in the other. Saving is compared byte for byte, loading is
 * tried with three stream versions, and damaged input has to end in an exception. Loading is not
 * an exact mirror of saving, because keys with empty lists are lost.
 */
#include <halcyte_objects/ivra/ivra_adjacent_fixtures.h>
#include <halcyte_objects/ivra/ivra_ids.h>

#include <stream_test_helpers.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Covers the cases that matter to the stream: a key with two neighbours, a key with none, negative
// numbers, and idListB left empty on purpose.
IvraAdjacentFixtures sample()
{
    IvraAdjacentFixtures object;
    object.adjacent[3] = {{4, int(Halcyte::IvraEdges::LastColumnLine), 77}, {8, -1, 0}};
    object.adjacent[5] = {};
    object.idListA = {1, -2};
    object.idListMap[9] = {3};
    object.progressCountA = 10;
    object.progressDone = 4;
    object.requested = true;
    object.progressCountB = 2;
    return object;
}

// Reads in the order of the fields: two keys, then key 3 with two neighbours of three numbers
// each, where 0000004d is 77 and ffffffff is -1. Key 5 has a count of 0. Tag 0006 opens a list and
// 0008 a map, while the adjacency block at the front has no tag.
char const* const kSample = "00000002"
                            "00000003 00000002 00000004 00000008 0000004d 00000008 ffffffff 00000000"
                            "00000005 00000000"
                            "0006 00000002 00000001 fffffffe"
                            "0006 00000000"
                            "0008 00000001 00000009 0006 00000001 00000003"
                            "0000000a 00000004 01 00000002";

void expectSameExceptEmptyLists(IvraAdjacentFixtures const& read, IvraAdjacentFixtures const& written)
{
    // The sample has keys 3 and 5, but 5 has no neighbours, so one key is left after loading. This
    // ASSERT leaves only the helper; the calling test goes on.
    ASSERT_EQ(read.adjacent.size(), 1u);
    EXPECT_EQ(read.adjacent.at(3), written.adjacent.at(3));
    EXPECT_EQ(read.idListA, written.idListA);
    EXPECT_EQ(read.idListB, written.idListB);
    EXPECT_EQ(read.idListMap, written.idListMap);
    EXPECT_EQ(read.progressCountA, 10);
    EXPECT_EQ(read.progressDone, 4);
    EXPECT_TRUE(read.requested);
    EXPECT_EQ(read.progressCountB, 2);
}

TEST(IvraAdjacentFixtures, StartsEmpty)
{
    std::unique_ptr<Archive::ObjectBase> const made(static_cast<Archive::ObjectBase*>(createIvraAdjacentFixtures()));
    auto const* object = dynamic_cast<IvraAdjacentFixtures*>(made.get());
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->adjacent.empty() && object->idListA.empty() && object->idListB.empty() &&
                object->idListMap.empty());
    EXPECT_EQ(object->progressCountA + object->progressDone + object->progressCountB, 0);
    EXPECT_FALSE(object->requested);
    // Asking for an absent key gives an empty list.
    EXPECT_TRUE(object->getAdjacentFixtures(3).empty());
}

// An entry whose list is empty is written with a count of 0 and not
// recreated on load.
TEST(IvraAdjacentFixtures, StreamLayoutByteForByte)
{
    IvraAdjacentFixtures const written = sample();
    QByteArray const current = hexBytes(kSample);
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { written.save(out); }), current);

    struct Case {
        quint16 version;
        QByteArray bytes;
    };
    // Versions 404 and 502 share one layout, while 403 expects two more bytes in front. The pair
    // 403 and 404 pins where the layout changes.
    Case const cases[] = {{502, current}, {404, current}, {403, hexBytes("0034") + current}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        IvraAdjacentFixtures read;
        // Key 1 and the list {5} are not in the stream, so they show whether load drops the old
        // content or merges into it.
        read.adjacent[1] = {{2, 0, 0}};
        read.idListB = {5};
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { read.load(in); }), 0);
        expectSameExceptEmptyLists(read, written);
        EXPECT_EQ(read.getAdjacentFixtures(3).size(), 2u);
        EXPECT_TRUE(read.getAdjacentFixtures(5).empty());
        EXPECT_TRUE(read.getAdjacentFixtures(1).empty());
    }

    std::unique_ptr<IvraAdjacentFixtures> const copy(written.clone());
    EXPECT_EQ(copy->adjacent, written.adjacent);
    EXPECT_EQ(copy->idListMap, written.idListMap);
    EXPECT_EQ(copy->getInstanceTag(), 145u);
}

TEST(IvraAdjacentFixtures, NonPositiveCountsReadNothing)
{
    // Holds the remaining fields, empty or zero. If a bad count made load consume even one number
    // too many, the tail would be read out of step.
    QByteArray const tail = hexBytes("0006 00000000 0006 00000000 0008 00000000 00000000 00000000 00 00000000");
    struct Case {
        char const* name;
        char const* hex;
        std::size_t entries;
    };
    Case const cases[] = {
        {"negative entry count", "ffffffff", 0},
        {"zero neighbours", "00000001 00000003 00000000", 0},
        {"negative neighbours", "00000001 00000003 80000000", 0},
        // Neighbours of one key spread over two entries join one list.
        {"repeated key", "00000002 00000003 00000001 00000004 00000001 00000000"
                         "00000003 00000001 00000006 00000002 00000000", 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        IvraAdjacentFixtures read;
        EXPECT_EQ(readFrom(hexBytes(c.hex) + tail, 502, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.adjacent.size(), c.entries);
    }
    IvraAdjacentFixtures read;
    // Uses the repeated key case by position, so it must stay fourth in the table. Both of its
    // entries have key 3, and their neighbours 4 and 6 must come back in stream order.
    readFrom(hexBytes(cases[3].hex) + tail, 502, [&](InStream& in) { read.load(in); });
    EXPECT_EQ(read.getAdjacentFixtures(3), (IvraAdjacentFixtures::NeighbourList{{4, 1, 0}, {6, 2, 0}}));
}

TEST(IvraAdjacentFixtures, TruncatedAndMalformedStreamsThrow)
{
    QByteArray const bytes = hexBytes(kSample);
    // Cuts the stream at each length short of the full one, so no field may fall back to a default
    // when its bytes are absent.
    for (int length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        IvraAdjacentFixtures read;
        EXPECT_THROW(readFrom(bytes.left(length), 502, [&](InStream& in) { read.load(in); }), std::runtime_error);
    }
    struct Case {
        char const* name;
        QByteArray bytes;
        quint16 version;
    };
    QByteArray listAsMap = bytes;
    // The first 0006 is the tag of idListA. Swapping it for 0008 keeps the length, so only the tag
    // check can object at that place.
    listAsMap.replace(listAsMap.indexOf(hexBytes("0006")), 2, hexBytes("0008"));
    // The counts of 0x7fffffff have almost no data behind them. Load has to fail with a
    // runtime_error on the way; reserving room for the whole count up front could raise bad_alloc
    // or length_error instead, which are not runtime errors.
    Case const cases[] = {
        {"map tag for a list", listAsMap, 502},
        {"missing legacy block", bytes, 403},
        {"oversized entry count", hexBytes("7fffffff 00000003 00000000"), 502},
        {"oversized neighbour count", hexBytes("00000001 00000003 7fffffff 00000004"), 502},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        IvraAdjacentFixtures read;
        EXPECT_THROW(readFrom(c.bytes, c.version, [&](InStream& in) { read.load(in); }), std::runtime_error);
    }
}

} // namespace
