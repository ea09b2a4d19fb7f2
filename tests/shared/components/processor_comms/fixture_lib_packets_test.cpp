/*
 * Pins the wire format of the fixture library packets and how they respond to malformed input.
 * Expected payloads are spelled out as hex built from shared macros, so a change in field order,
 * width or tag shows up as a text difference. Packets are serialised and stripped of their leading
 * bytes, or payloads are passed to PacketBuilder, whose null result means the packet was dropped.
 * The progress calculation is tested on its own, without serialising.
 */
#include <processor_comms/fixture_lib_add_pack_reply_packet.h>
#include <processor_comms/fixture_lib_delete_packs_packet.h>
#include <processor_comms/fixture_lib_export_pack_packet.h>
#include <processor_comms/fixture_lib_op_info_packet.h>
#include <processor_comms/fixture_lib_op_progress_packet.h>
#include <processor_comms/fixture_lib_pack_order_packet.h>
#include <processor_comms/fixture_lib_pack_prefs_packet.h>
#include <processor_comms/fixture_lib_reorder_packs_packet.h>
#include <processor_comms/fixture_lib_set_pref_packet.h>
#include <processor_comms/packet_builder.h>

#include <gorvik_core/smart_ptr.h>

#include <gtest/gtest.h>

#include <string>

namespace FixtureLibPacketsTestCases {

namespace {

QUuid const kUuid(QStringLiteral("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}"));
FixturePackId const kPack(kUuid, 0x03020100, 2);
// The encoded order differs from the constructor order: 0x12 is written first as one byte, then
// 0x032C as two, then 0x34, as KEY_HEX shows.
FixTemplateKey const kKey(0x032C, 0x12, 0x34);
// The tagged forms of kPack and kKey.
#define PACK_HEX "0097" "0f1e2d3c4b5a69788796a5b4c3d2e1f0" "03020100" "02"
// What a default-constructed FixturePackId encodes to: an all-zero UUID, with every bit set in the
// two numbers after it.
#define INVALID_PACK_HEX "0097" "00000000000000000000000000000000" "ffffffff" "ff"
#define KEY_HEX "0095" "12" "032c" "34"

QByteArray payloadOf(ProcessorCommsPacket const& packet)
{
    // Skips the eight bytes that serialise() puts ahead of the payload, so that the result can be
    // compared with bare field hex and also passed to PacketBuilder::decode.
    return packet.serialise().mid(8);
}

// The cast is unchecked and relies on P::TypeCode making the builder create a P. The smart pointer
// owns the result and is null when decoding fails, so callers assert on it before dereferencing.
template <typename P>
smart_ptr<P> decoded(QByteArray const& payload)
{
    return smart_ptr<P>(static_cast<P*>(PacketBuilder::decode(P::TypeCode, payload)));
}

TEST(FixtureLibPackets, Layouts)
{
    FixtureLibSetPrefPacket clear;
    clear.types = {kKey};
    FixtureLibSetPrefPacket prefer;
    prefer.pack = kPack;
    // The larger key is given first on purpose: the expected bytes start with 02 0001 03, which
    // shows that the output is sorted and doesn't follow insertion order.
    prefer.types = {kKey, FixTemplateKey(0x0001, 0x02, 0x03)};
    FixtureLibDeletePacksPacket deleteOne;
    deleteOne.packs = {kPack};
    FixtureLibDeletePacksPacket deleteBuiltIns;
    deleteBuiltIns.mode = FixtureLibDeletePacksPacket::DeleteBuiltIns;
    FixtureLibPackOrderPacket order;
    order.order = {kPack, FixturePackId()};
    FixtureLibPackPrefsPacket prefs;
    prefs.preferences = {{kKey, kPack}, {FixTemplateKey(0x0001, 0x02, 0x03), FixturePackId()}};
    FixtureLibReorderPacksPacket reorder;
    // Three different values, so that two swapped fields could not go unnoticed.
    reorder.from = 1;
    reorder.to = 4;
    reorder.count = 2;
    FixtureLibOpProgressPacket progress;
    progress.operation = 2;
    progress.complete = 0;
    progress.done = 3;
    progress.total = 8;
    FixtureLibExportPackPacket exportPack;
    exportPack.pack = kPack;
    FixtureLibOpInfoPacket info;
    // The string is written as a byte count of 2 followed by the UTF-16 unit 0041. The trailing
    // ffffffff in the expected hex comes from a field left at its default.
    info.text = QStringLiteral("A");

    struct Case
    {
        char const* name;
        // Temporaries in the table are bound directly to this reference by the braces, which keeps
        // them alive as long as the array.
        ProcessorCommsPacket const& packet;
        char const* hex;
    } const cases[] = {
        {"empty pack order", FixtureLibPackOrderPacket(), "0006" "00000000"},
        {"pack order", order, "0006" "00000002" PACK_HEX INVALID_PACK_HEX},
        {"clearing a preference carries the invalid id", clear, INVALID_PACK_HEX "0009" "00000001" KEY_HEX},
        {"preference, types ascending", prefer, PACK_HEX "0009" "00000002" "0095" "02" "0001" "03" KEY_HEX},
        {"delete one pack", deleteOne, "00000000" "0006" "00000001" PACK_HEX},
        {"delete the built-in packs", deleteBuiltIns, "00000002" "0006" "00000000"},
        {"preferences, keys ascending", prefs,
         "0008" "00000002" "0095" "02" "0001" "03" INVALID_PACK_HEX KEY_HEX PACK_HEX},
        {"reorder: from, to, count", reorder, "00000001" "00000004" "00000002"},
        {"progress", progress, "02" "00" "00000003" "00000008"},
        {"progress by default", FixtureLibOpProgressPacket(), "00" "01" "00000000" "00000000"},
        {"export", exportPack, PACK_HEX},
        {"add reply by default", FixtureLibAddPackReplyPacket(), "ffffffff" "01" INVALID_PACK_HEX},
        {"operation info", info, "00000002" "0041" "ffffffff"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // toHex() yields lower-case digits, so the expected strings must be lower case too.
        EXPECT_EQ(payloadOf(c.packet).toHex().toStdString(), std::string(c.hex));
    }
}

TEST(FixtureLibPackets, ReadBackKeepsIdsKeysAndOrder)
{
    FixtureLibPackOrderPacket order;
    // The same id appears on both sides of kPack, so sorting or removing duplicates would change
    // the list.
    order.order = {FixturePackId(kUuid, 1, 0), kPack, FixturePackId(kUuid, 1, 0)};
    auto const readOrder = decoded<FixtureLibPackOrderPacket>(payloadOf(order));
    ASSERT_TRUE(readOrder);
    EXPECT_EQ(readOrder->order, order.order);

    FixtureLibSetPrefPacket prefer;
    prefer.pack = kPack;
    prefer.types = {kKey};
    auto const readPrefer = decoded<FixtureLibSetPrefPacket>(payloadOf(prefer));
    ASSERT_TRUE(readPrefer);
    EXPECT_EQ(readPrefer->pack, kPack);
    EXPECT_EQ(readPrefer->types, prefer.types);

    // Written by hand with values that all differ from the reply's defaults, so a field that was
    // never read would fail its check.
    auto const reply = decoded<FixtureLibAddPackReplyPacket>(QByteArray::fromHex("00000002" "0041" "00" PACK_HEX));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->message, QStringLiteral("A"));
    EXPECT_EQ(reply->result, 0);
    EXPECT_EQ(reply->pack, kPack);
}

TEST(FixtureLibPackets, ProgressIsAShareOfTenThousand)
{
    // The share is rounded down and capped: 3 of 8 gives 30000 / 8 = 3750, while 9 of 8 would give
    // 11250 and is held at 10000. A zero total gives 0 and must not divide.
    struct Case
    {
        quint32 done;
        quint32 total;
        quint32 progress;
    } const cases[] = {
        {3, 8, 3750},
        {0, 0, 0},
        {5, 0, 0},
        {8, 8, 10000},
        // Past the total, or large enough to wrap in 32 bits.
        {9, 8, 10000},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 10000},
        {0x80000000u, 0xFFFFFFFFu, 5000},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.done << " of " << c.total);
        FixtureLibOpProgressPacket packet;
        packet.done = c.done;
        packet.total = c.total;
        EXPECT_EQ(packet.progress(), c.progress);
    }
}

// Counts and tags from the peer are checked before anything is allocated
// for them; a packet that fails is dropped.
TEST(FixtureLibPackets, BadCountsAndTagsDropThePacket)
{
    // Each row targets one check. The count rows announce far more elements than the bytes that
    // follow, such as 0x7fffffff packs with one present. The list and vector rows have a count of
    // zero, leaving the container tag as the only reason to drop them.
    struct Case
    {
        char const* name;
        ProcessorCommsPacket::Type type;
        char const* hex;
    } const cases[] = {
        {"pack order count", 176, "0006" "7fffffff" PACK_HEX},
        {"delete count", 170, "00000001" "0006" "00100000" PACK_HEX},
        {"preference type count", 174, PACK_HEX "0009" "ffffffff" KEY_HEX},
        {"preferences count", 177, "0008" "08000000" KEY_HEX PACK_HEX},
        {"pack order as a list", 176, "0007" "00000000"},
        {"type set as a vector", 174, PACK_HEX "0006" "00000000"},
        {"pack id with a key's tag", 224, KEY_HEX "00000000000000000000000000000000"},
        {"pack id cut inside its tag", 224, "00"},
        {"preferences with pack and key swapped", 177, "0008" "00000001" PACK_HEX KEY_HEX},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Wrapping the result frees a packet that was decoded against expectation, so a failing
        // row doesn't leak and the remaining rows still run.
        EXPECT_FALSE(smart_ptr<ProcessorCommsPacket>(PacketBuilder::decode(c.type, QByteArray::fromHex(c.hex))));
    }
}

} // namespace

} // namespace FixtureLibPacketsTestCases
