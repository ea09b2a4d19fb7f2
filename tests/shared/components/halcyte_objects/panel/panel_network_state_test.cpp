/*
 * Pins down the behaviour and the exact stream bytes of four panel state classes: network state,
 * channel loops, block progress and output state. Most tests build an object through its setters,
 * compare what it saves with handwritten big-endian bytes, and load such bytes back into another
 * object. The network state joins three parts in a fixed order, links, trunks and channel loops,
 * so the byte constants for these parts are shared by its tests. Network state and progress expect
 * an extra leading record up to version 403 and none from 404 on; the output state has the same
 * form in the versions tried.
 */
#include <halcyte_objects/panel/channel_loop_state.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/panel/panel_output_state.h>
#include <halcyte_objects/panel/panel_progress.h>

#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/text_in_stream.h>
#include <gorvik_core/io/text_out_stream.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"
#include "../data_model/versioned_stream.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Mode = PanelNetworkState::TrunkDistributionMode;

// The values must stay in step with kLinks, kTrunks and kLoops, which spell out its saved form.
// Trunk 0 keeps its defaults, while trunk 1 differs from them in each of its fields. The receivers
// (1, 2) and (1, 0) go in out of order on purpose, since the saved set lists (1, 0) first.
PanelNetworkState sampleState()
{
    PanelNetworkState state(2);
    state.setHasLink(PanelInterface(3, 2), true);
    state.setHasLink(PanelInterface(4, 0), false);
    state.setTrunkDistributionMode(1, Mode::Vq);
    state.setTrunkHasLink(1, true);
    state.setAutomaticTrunkDistributionModeDetection(1, false);
    ChannelLoopState loops;
    loops.insert(PanelInterface(0, 0), PanelInterface(1, 2));
    loops.insert(PanelInterface(0, 0), PanelInterface(1, 0));
    state.setChannelLoopState(loops);
    return state;
}

// A map starts with 0008 and a four-byte entry count. Each interface is written as 00ad, four
// bytes of output and one byte of quib index; here the link flag follows as the value.
QByteArray const kLinks = hexBytes("0008" "00000002" "00ad" "00000003" "02" "01" "00ad" "00000004" "00" "00");
// A trunk entry is a four-byte trunk number, 0155 and three one-byte fields, the middle one being
// automatic detection.
QByteArray const kTrunks = hexBytes("0008" "00000002" "00000000" "0155" "00" "01" "00"
                                    "00000001" "0155" "01" "00" "01");
// The leading 00b6 is written by the network state and is absent when a ChannelLoopState is saved
// by itself. A set of receivers starts with 0009 and its own count.
QByteArray const kLoops = hexBytes("00b6" "0008" "00000001" "00ad" "00000000" "00"
                                   "0009" "00000002" "00ad" "00000001" "00" "00ad" "00000001" "02");

// Writes in the form of version 502, so results can be compared with the constants above.
QByteArray bytesOf(Archive::ObjectBase const& object)
{
    return bytesWritten(502, [&](OutStream& out) { object.save(out); });
}

TEST(PanelNetworkState, TrunksOfTheConstructorAndTheirSetters)
{
    PanelNetworkState state(4);
    ASSERT_EQ(state.trunks().size(), 4u);
    for (unsigned int trunk = 0; trunk < 4; ++trunk) {
        SCOPED_TRACE(trunk);
        EXPECT_FALSE(state.trunkHasLink(trunk));
        EXPECT_EQ(state.getTrunkDistributionMode(trunk), Mode::Yx);
        EXPECT_TRUE(state.isAutomaticTrunkDistributionModeDetectionEnabled(trunk));
    }
    // Setters never add a trunk; queries of a missing one say no.
    state.setTrunkDistributionMode(7, Mode::Vq);
    // Trunk 4 is the first number past the end of a state with four trunks.
    state.setTrunkHasLink(4, true);
    state.setAutomaticTrunkDistributionModeDetection(4, true);
    EXPECT_EQ(state.trunks().size(), 4u);
    EXPECT_FALSE(state.getTrunkDistributionMode(7).has_value());
    EXPECT_FALSE(state.trunkHasLink(4));
    // A missing trunk answers false here although an existing one starts with detection enabled,
    // so the answer cannot be a default entry.
    EXPECT_FALSE(state.isAutomaticTrunkDistributionModeDetectionEnabled(4));

    state.setTrunkDistributionMode(3, Mode::Vq);
    state.setTrunkHasLink(3, true);
    state.setAutomaticTrunkDistributionModeDetection(3, false);
    EXPECT_EQ(state.getTrunkDistributionMode(3), Mode::Vq);
    EXPECT_TRUE(state.trunkHasLink(3));
    EXPECT_FALSE(state.isAutomaticTrunkDistributionModeDetectionEnabled(3));
    EXPECT_EQ(state.getTrunkDistributionMode(2), Mode::Yx);

    // A count of zero or below gives no trunks instead of being turned into a huge unsigned
    // number.
    for (int count : {0, -3}) {
        SCOPED_TRACE(count);
        EXPECT_TRUE(PanelNetworkState(count).trunks().empty());
    }
    // The unique_ptr takes ownership of the created object, and the cast then proves its real
    // type.
    std::unique_ptr<Archive::ObjectBase> const made(static_cast<Archive::ObjectBase*>(createPanelNetworkState()));
    auto const* fresh = dynamic_cast<PanelNetworkState const*>(made.get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getInstanceTag(), 126u);
    EXPECT_TRUE(fresh->trunks().empty());
}

TEST(PanelNetworkState, LinksByInterfaceAndByOutput)
{
    PanelNetworkState state;
    // Storing false records the interface without giving its output a link.
    state.setHasLink(PanelInterface(3, 0), false);
    EXPECT_FALSE(state.hasLink(3u));
    EXPECT_FALSE(state.hasLink(PanelInterface(3, 0)));
    state.setHasLink(PanelInterface(3, 2), true);
    // The query by output is true once one of its quib indexes has a link; the unsigned argument
    // selects that overload.
    EXPECT_TRUE(state.hasLink(3u));
    EXPECT_TRUE(state.hasLink(PanelInterface(3, 2)));
    EXPECT_FALSE(state.hasLink(PanelInterface(3, 1)));
    // Neighbouring outputs do not count.
    state.setHasLink(PanelInterface(2, 255), true);
    state.setHasLink(PanelInterface(4, 0), true);
    state.setHasLink(PanelInterface(3, 2), false);
    EXPECT_FALSE(state.hasLink(3u));
    // The highest output number with the highest quib index must still be found. A search that
    // ended at output + 1 would wrap to 0 here and miss it.
    state.setHasLink(PanelInterface(0xFFFFFFFF, 255), true);
    EXPECT_TRUE(state.hasLink(0xFFFFFFFFu));

    // The result tells whether there was an entry to remove, so the second call returns false.
    EXPECT_TRUE(state.clearLink(PanelInterface(4, 0)));
    EXPECT_FALSE(state.clearLink(PanelInterface(4, 0)));
    EXPECT_FALSE(state.hasLink(4u));
}

TEST(PanelNetworkState, StreamFormsByteForByte)
{
    QByteArray const current = kLinks + kTrunks + kLoops;
    EXPECT_EQ(bytesOf(sampleState()), current);

    struct Case {
        char const* name;
        quint16 version;
        QByteArray bytes;
    };
    // The rows for 403 and 404 sit on both sides of the format change: the older form has 0034 in
    // front, and everything after it is identical.
    Case const cases[] = {
        {"current", 502, current},
        {"first without the base-object record", 404, current},
        {"base-object record", 403, hexBytes("0034") + current},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Six trunks and a link on (9, 9) are there before the load, so the comparisons fail if
        // loading merges with old contents instead of replacing them.
        PanelNetworkState read(6);
        read.setHasLink(PanelInterface(9, 9), true);
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.links(), sampleState().links());
        EXPECT_EQ(read.trunks(), sampleState().trunks());
        EXPECT_EQ(read.channelLoopState(), sampleState().channelLoopState());
    }

    // The clone outlives the temporary it was made from and so must own its data.
    std::unique_ptr<Archive::ObjectBase> const cloned(sampleState().clone());
    EXPECT_EQ(bytesOf(*cloned), current);
}

TEST(PanelNetworkState, TextStreamRoundTrip)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("network.hft"));
    {
        // The writer is closed and gone before the reader opens the same path. It gets the version
        // when constructed, whereas the reader gets it when opening the file.
        TextOutStream out(502);
        out.open(path, nullptr);
        out.writeStartTag(PanelNetworkState::_getClassTag(), true);
        sampleState().save(out);
        out.writeEndTag(PanelNetworkState::_getClassTag());
        out.close();
    }
    PanelNetworkState read;
    TextInStream in(0);
    in.open(path, 502, nullptr);
    // The tags are read in the order they were written around the saved state, as load itself does
    // not consume them.
    in.readStartTag(PanelNetworkState::_getClassTag());
    read.load(in);
    in.readEndTag(PanelNetworkState::_getClassTag());
    EXPECT_EQ(bytesOf(read), bytesOf(sampleState()));
}

TEST(PanelNetworkState, RepeatedKeysKeepTheLastValue)
{
    QByteArray const links = hexBytes("0008" "00000002" "00ad" "00000003" "02" "01" "00ad" "00000003" "02" "00");
    // Trunk 5 is the sole trunk here, so trunk numbers in a stream need not start at zero or be
    // contiguous.
    QByteArray const trunks = hexBytes("0008" "00000002" "00000005" "0155" "01" "00" "01"
                                       "00000005" "0155" "00" "01" "00");
    // Both entries have the transmitter (0, 0). The second set replaces the first as a whole,
    // leaving (2, 0) and not the union with (1, 0).
    QByteArray const loops = hexBytes("00b6" "0008" "00000002"
                                      "00ad" "00000000" "00" "0009" "00000001" "00ad" "00000001" "00"
                                      "00ad" "00000000" "00" "0009" "00000001" "00ad" "00000002" "00");
    PanelNetworkState state;
    EXPECT_EQ(readFrom(links + trunks + loops, 502, [&](InStream& in) { state.load(in); }), 0);
    EXPECT_EQ(state.links().size(), 1u);
    EXPECT_FALSE(state.hasLink(PanelInterface(3, 2)));
    EXPECT_EQ(state.trunks().size(), 1u);
    EXPECT_FALSE(state.trunkHasLink(5));
    EXPECT_TRUE(state.isAutomaticTrunkDistributionModeDetectionEnabled(5));
    EXPECT_EQ(state.channelLoopState().loops().size(), 1u);
    EXPECT_EQ(state.channelLoopState().getRxInterfaces(PanelInterface(0, 0)),
              ChannelLoopState::InterfaceSet{PanelInterface(2, 0)});
}

TEST(PanelNetworkState, TrunkDetailsReadInTheirOwnOrder)
{
    PanelNetworkState::TrunkDetails details;
    // Automatic detection is the middle byte, which is why it alone reads as false from 01 00 01.
    EXPECT_EQ(readFrom(hexBytes("010001"), 502, [&](InStream& in) { details.load(in); }), 0);
    EXPECT_TRUE(details.hasLink);
    EXPECT_FALSE(details.automaticDetection);
    EXPECT_EQ(details.distributionMode, Mode::Vq);
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { details.save(out); }), hexBytes("010001"));

    using TrunkDetails = PanelNetworkState::TrunkDetails;
    // Tag 341 is 0x0155, the number in front of each trunk's fields in the stream. The registry's
    // object is owned here and must equal a default one.
    std::unique_ptr<TrunkDetails> const made(
        static_cast<TrunkDetails*>(TagRegistry::makeObjectAs(341, typeid(TrunkDetails))));
    EXPECT_EQ(*made, PanelNetworkState::TrunkDetails());
    EXPECT_TRUE(made->automaticDetection);
}

TEST(PanelNetworkState, DamagedStreamsFailCleanly)
{
    QByteArray const bytes = kLinks + kTrunks + kLoops;
    QByteArray hugeCount = bytes;
    // Offset 2 skips the map's tag and lands on the four-byte link count, which then promises far
    // more entries than the stream holds.
    hugeCount.replace(2, 4, hexBytes("fffffff0"));
    QByteArray wrongTrunkTag = bytes;
    // Within the trunks, 2 bytes of tag, 4 of count and 4 of trunk number come before the first
    // 0155, hence the 10.
    wrongTrunkTag.replace(kLinks.size() + 10, 2, hexBytes("0154"));
    QByteArray wrongLoopTag = bytes;
    wrongLoopTag.replace(kLinks.size() + kTrunks.size(), 2, hexBytes("00b7"));
    struct Case {
        char const* name;
        quint16 version;
        QByteArray bytes;
    };
    // The cuts fall inside an entry: 9 bytes end after the first byte of an output number, 12
    // bytes into the trunks end right before the first trunk's fields, and dropping the last 3
    // bytes leaves half of the final output number. In the last row version 403 expects 0034 but
    // meets 0008.
    Case const cases[] = {
        {"empty", 502, QByteArray()},
        {"cut in the links", 502, bytes.left(9)},
        {"cut in the trunks", 502, bytes.left(kLinks.size() + 12)},
        {"cut in the loops", 502, bytes.left(bytes.size() - 3)},
        {"huge count", 502, hugeCount},
        {"wrong trunk tag", 502, wrongTrunkTag},
        {"wrong loop tag", 502, wrongLoopTag},
        {"base-object record missing", 403, bytes},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PanelNetworkState state;
        EXPECT_THROW(readFrom(c.bytes, c.version, [&](InStream& in) { state.load(in); }), std::runtime_error);
    }
}

// Output 0xFFFFFFFF means no output. An insert with such an interface on either side is dropped
// whole, so the valid transmitter (1, 0) is not added along with it.
TEST(ChannelLoopState, InsertsIgnoreInterfacesWithoutOutput)
{
    PanelInterface const none(0xFFFFFFFF, 0);
    ChannelLoopState state;
    state.insert(none);
    state.insert(none, PanelInterface(1, 0));
    state.insert(PanelInterface(1, 0), none);
    EXPECT_TRUE(state.loops().empty());

    state.insert(PanelInterface(1, 0));
    EXPECT_TRUE(state.getRxInterfaces(PanelInterface(1, 0)).empty());
    state.insert(PanelInterface(1, 0), PanelInterface(2, 1));
    // Inserting a known transmitter again must keep its receivers, and inserting the same pair
    // twice must keep one copy.
    state.insert(PanelInterface(1, 0));
    state.insert(PanelInterface(1, 0), PanelInterface(2, 1));
    state.insert(PanelInterface(5, 3), PanelInterface(2, 0));
    EXPECT_EQ(state.getRxInterfaces(PanelInterface(1, 0)), ChannelLoopState::InterfaceSet{PanelInterface(2, 1)});
    EXPECT_EQ(state.loops().size(), 2u);
}

TEST(ChannelLoopState, UnknownInterfaceGivesASetThatOutlivesTheState)
{
    ChannelLoopState::InterfaceSet const* empty = nullptr;
    {
        ChannelLoopState state;
        state.insert(PanelInterface(1, 0), PanelInterface(2, 0));
        // The pointer is read after the state is gone, so an unknown interface must yield a set
        // that does not live inside the state. The same address from another state shows that the
        // set is shared.
        empty = &state.getRxInterfaces(PanelInterface(7, 0));
    }
    EXPECT_TRUE(empty->empty());
    EXPECT_EQ(empty, &ChannelLoopState().getRxInterfaces(PanelInterface(1, 0)));
}

TEST(ChannelLoopState, DebugDump)
{
    struct Case {
        char const* name;
        std::vector<std::pair<PanelInterface, std::vector<PanelInterface>>> loops;
        char const* expected;
    };
    // The transmitter (2, 0) goes in before (0, 7) but prints after it. The text has no line break
    // at its end, and 0x7FFFFFFF is the largest output that still prints as a positive number.
    Case const cases[] = {
        {"empty", {}, "Channel Loop State Now:"},
        {"received nowhere", {{{4, 1}, {}}}, "Channel Loop State Now:\n    Output 4 quib index 1"},
        {"in key order",
         {{{2, 0}, {{3, 255}, {0x7FFFFFFF, 0}}}, {{0, 7}, {{1, 0}}}},
         "Channel Loop State Now:\n"
         "    Output 0 quib index 7\n"
         "        -> Output 1 quib index 0\n"
         "    Output 2 quib index 0\n"
         "        -> Output 3 quib index 255\n"
         "        -> Output 2147483647 quib index 0"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelLoopState state;
        for (auto const& [tx, receivers] : c.loops) {
            // Adding the transmitter first makes it appear even when it has no receivers.
            state.insert(tx);
            for (PanelInterface const& rx : receivers)
                state.insert(tx, rx);
        }
        EXPECT_EQ(state.debugDump(), QString::fromLatin1(c.expected));
    }

    // Read from a stream, an interface without output prints as -1.
    ChannelLoopState read;
    // Loading keeps an interface that insert would ignore, and saving must give back the same
    // bytes. Outputs print as signed 32-bit numbers, which turns 80000000 into -2147483648.
    QByteArray const bytes = hexBytes("0008" "00000001" "00ad" "ffffffff" "00" "0009" "00000001" "00ad" "80000000" "01");
    EXPECT_EQ(readFrom(bytes, 502, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read.debugDump(), QStringLiteral("Channel Loop State Now:\n    Output -1 quib index 0\n"
                                               "        -> Output -2147483648 quib index 1"));
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { read.save(out); }), bytes);
}

TEST(PanelProgress, IdleSlotsAndTheStoredLength)
{
    PanelProgress progress;
    ASSERT_EQ(progress.blockProgress().size(), 2048u);
    EXPECT_EQ(progress.blockProgress().front(), 0xFFFF);
    EXPECT_EQ(progress.blockProgress().back(), 0xFFFF);

    // Three values replace all 2048 slots, and the saved count is 3: the list is neither padded
    // nor cut to the default length.
    progress.setBlockProgress({1, 0x8032, 0xFFFF});
    QByteArray const bytes = hexBytes("0006" "00000003" "0001" "8032" "ffff");
    EXPECT_EQ(bytesOf(progress), bytes);

    // Parentheses give ten values of 7; braces would give the two values 10 and 7.
    std::vector<quint16> ten(10, 7);
    QByteArray tenBytes = hexBytes("0006" "0000000a");
    for (int i = 0; i < 10; ++i)
        tenBytes += hexBytes("0007");
    struct Case {
        char const* name;
        quint16 version;
        QByteArray bytes;
        std::vector<quint16> expected;
    };
    // The last row loads a count of zero, which must leave the list empty instead of keeping the
    // 2048 idle slots.
    Case const cases[] = {
        {"current", 502, bytes, {1, 0x8032, 0xFFFF}},
        {"ten values", 404, tenBytes, ten},
        {"base-object record", 403, hexBytes("0034") + bytes, {1, 0x8032, 0xFFFF}},
        {"none", 502, hexBytes("0006" "00000000"), {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PanelProgress read;
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.blockProgress(), c.expected);
    }
    PanelProgress damaged;
    // The count claims 0xFFFFFFFF values while just one follows, so the load has to end in an
    // exception.
    EXPECT_THROW(readFrom(hexBytes("0006" "ffffffff" "0001"), 502, [&](InStream& in) { damaged.load(in); }),
                 std::runtime_error);
    EXPECT_THROW(readFrom(bytes, 403, [&](InStream& in) { damaged.load(in); }), std::runtime_error);

    std::unique_ptr<Archive::ObjectBase> const made(static_cast<Archive::ObjectBase*>(createPanelProgress()));
    EXPECT_EQ(made->getInstanceTag(), 125u);
    // A cast to a reference throws on a wrong type, so no null check is needed.
    EXPECT_EQ(dynamic_cast<PanelProgress const&>(*made).blockProgress().size(), 2048u);
    std::unique_ptr<Archive::ObjectBase> const cloned(progress.clone());
    EXPECT_EQ(bytesOf(*cloned), bytes);
}

TEST(PanelOutputState, TwoFlagsInEveryVersion)
{
    PanelOutputState state;
    state.setHdrUnsupported(1);
    state.setBlinkwardUnsupported(0x80000000);
    // The form is two plain 32-bit numbers without tags, the HDR value first. The top bit in the
    // second one checks that it stays unsigned on the way through.
    QByteArray const bytes = hexBytes("00000001" "80000000");
    EXPECT_EQ(bytesOf(state), bytes);
    // Versions on both sides of 404 read the same bytes, as this class has no leading base-object
    // record.
    for (quint16 version : {quint16(300), quint16(403), quint16(502)}) {
        SCOPED_TRACE(version);
        PanelOutputState read;
        EXPECT_EQ(readFrom(bytes, version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.hdrUnsupported(), 1u);
        EXPECT_EQ(read.blinkwardUnsupported(), 0x80000000u);
    }
    PanelOutputState damaged;
    // Six bytes hold the first number and half of the second.
    EXPECT_THROW(readFrom(bytes.left(6), 502, [&](InStream& in) { damaged.load(in); }), std::runtime_error);

    std::unique_ptr<Archive::ObjectBase> const made(static_cast<Archive::ObjectBase*>(createPanelOutputState()));
    EXPECT_EQ(made->getInstanceTag(), 222u);
    EXPECT_EQ(bytesOf(*made), hexBytes("00000000" "00000000"));
    std::unique_ptr<Archive::ObjectBase> const cloned(state.clone());
    EXPECT_EQ(bytesOf(*cloned), bytes);
}

} // namespace
