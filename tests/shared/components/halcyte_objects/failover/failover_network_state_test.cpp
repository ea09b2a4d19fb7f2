#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/failover/failover_network_state.h>
#include <halcyte_objects/failover/fallback_frame.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

QByteArray saved(Archive::ObjectBase const& object)
{
    return bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { object.save(out); });
}

TEST(FailoverNetworkState, PartnerSettersNeedAPartnerRecord)
{
    FailoverNetworkState state;
    state.setPartnerLostFor(5s);
    state.setPartnerVideoLostFor(5s);
    state.setPartnerSerial(QStringLiteral("S1"));
    state.setPartnerName(QStringLiteral("N1"));
    EXPECT_FALSE(state.partner.has_value());

    state.setPartnerRole(FailoverRole::Backup);
    ASSERT_TRUE(state.partner.has_value());
    EXPECT_EQ(state.partner->role, FailoverRole::Backup);
    EXPECT_TRUE(state.partner->serial.isEmpty());
    EXPECT_TRUE(state.partner->name.isEmpty());
    EXPECT_EQ(state.partner->lostFor, 0u);
    EXPECT_EQ(state.partner->videoLostFor, 0u);

    state.setPartnerLostFor(5s);
    state.setPartnerVideoLostFor(2min);
    state.setPartnerSerial(QStringLiteral("S1"));
    state.setPartnerName(QStringLiteral("N1"));
    // A second role keeps the rest of the record.
    state.setPartnerRole(FailoverRole::Primary);
    EXPECT_EQ(state.partner->role, FailoverRole::Primary);
    EXPECT_EQ(state.partner->lostFor, 5u);
    EXPECT_EQ(state.partner->videoLostFor, 120u);
    EXPECT_EQ(state.partner->serial, QStringLiteral("S1"));
    EXPECT_EQ(state.partner->name, QStringLiteral("N1"));
}

TEST(FailoverNetworkState, LostTimesOutside32BitsAreClamped)
{
    FailoverNetworkState state;
    state.setPartnerRole(FailoverRole::Primary);
    state.setPartnerLostFor(std::chrono::seconds(0x100000005LL));
    state.setPartnerVideoLostFor(-3s);
    EXPECT_EQ(state.partner->lostFor, 0xFFFFFFFFu);
    EXPECT_EQ(state.partner->videoLostFor, 0u);
}

TEST(FailoverNetworkState, StreamsByteForByte)
{
    FailoverNetworkState empty;
    EXPECT_EQ(saved(empty), QByteArray::fromHex("0025 00 00"));

    FailoverNetworkState full;
    full.localActive = false;
    full.setPartnerRole(FailoverRole::Backup);
    full.setPartnerSerial(QStringLiteral("A"));
    full.setPartnerLostFor(7s);
    full.setPartnerVideoLostFor(9s);
    // The name stays null: written as the null length.
    EXPECT_EQ(saved(full), QByteArray::fromHex("0025 01 00 01 01 00000002 0041 ffffffff 00000007 00000009"));

    FailoverNetworkState read;
    EXPECT_EQ(readFrom(saved(full), Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read.localActive, std::optional<bool>(false));
    ASSERT_TRUE(read.partner.has_value());
    EXPECT_EQ(read.partner->role, FailoverRole::Backup);
    EXPECT_EQ(read.partner->serial, QStringLiteral("A"));
    EXPECT_EQ(read.partner->lostFor, 7u);
    EXPECT_EQ(read.partner->videoLostFor, 9u);

    std::unique_ptr<FailoverNetworkState> const copy(full.clone());
    EXPECT_EQ(saved(*copy), saved(full));
}

TEST(FailoverNetworkState, AnAbsentStoredPartnerLeavesTheRecordAsItWas)
{
    FailoverNetworkState state;
    state.localActive = true;
    state.setPartnerRole(FailoverRole::Backup);
    state.setPartnerName(QStringLiteral("kept"));
    EXPECT_EQ(readFrom(QByteArray::fromHex("0025 00 00"), Halcyte::archiveVersion, [&](InStream& in) { state.load(in); }),
              0);
    EXPECT_FALSE(state.localActive.has_value());
    ASSERT_TRUE(state.partner.has_value());
    EXPECT_EQ(state.partner->name, QStringLiteral("kept"));
}

TEST(FailoverNetworkState, MalformedStreamsFail)
{
    char const* const cases[] = {
        "",
        "0025 01",               // optional without its value
        "0026 00 00",            // wrong frame
        "0025 00 01 01 00000010 0041", // partner serial cut short
        "0025 00 01 01 ffffffff ffffffff 00000007", // partner cut before its times
    };
    for (char const* hex : cases) {
        SCOPED_TRACE(hex);
        FailoverNetworkState state;
        EXPECT_NE(errorOf([&] {
                      readFrom(QByteArray::fromHex(hex), Halcyte::archiveVersion, [&](InStream& in) { state.load(in); });
                  }),
                  "(no exception)");
    }
}

TEST(FallbackFrame, DefaultsStreamAsOffWithoutFrameAndRoundTrip)
{
    FallbackFrame const defaults;
    EXPECT_EQ(saved(defaults), QByteArray::fromHex("00 ffffffff"));

    FallbackFrame frame;
    frame.enabled = true;
    frame.frame = 3;
    FallbackFrame read;
    EXPECT_EQ(readFrom(saved(frame), 300, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_TRUE(read.enabled);
    EXPECT_EQ(read.frame, 3u);
    std::unique_ptr<FallbackFrame> const copy(frame.clone());
    EXPECT_EQ(saved(*copy), QByteArray::fromHex("01 00000003"));
    EXPECT_EQ(copy->getInstanceTag(), 324u);

    EXPECT_NE(errorOf([&] { readFrom(QByteArray::fromHex("01 0000"), 300, [&](InStream& in) { read.load(in); }); }),
              "(no exception)");
}

} // namespace
