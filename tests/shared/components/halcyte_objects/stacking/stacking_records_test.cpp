#include <halcyte_objects/stacking/stacking_communication_state.h>
#include <halcyte_objects/stacking/stacking_member_state.h>
#include <halcyte_objects/stacking/stacking_properties.h>
#include <halcyte_objects/stacking/stacking_summary.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"
#include "../data_model/versioned_stream.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>

namespace {

// "AB" as a stream string: its byte count, then UTF-16 big-endian.
constexpr char kAB[] = "00000004" "00410042";

StackingProperties sampleProperties()
{
    StackingProperties properties;
    properties.stackingMode = StackingMode::Leader;
    properties.stackId = 7;
    properties.stackingName = QStringLiteral("AB");
    // Inserted out of order: the set is written in ascending order.
    properties.setStackingEnabled(StackGroup::Camera, true);
    properties.setStackingEnabled(StackGroup::Freeze, true);
    return properties;
}

void expectSameProperties(StackingProperties const& a, StackingProperties const& b)
{
    EXPECT_EQ(a.stackingMode, b.stackingMode);
    EXPECT_EQ(a.stackId, b.stackId);
    EXPECT_EQ(a.stackingName, b.stackingName);
    EXPECT_EQ(a.enabledGroups, b.enabledGroups);
}

TEST(StackingProperties, DefaultsAndGroupSwitches)
{
    StackingProperties properties;
    EXPECT_EQ(properties.stackingMode, StackingMode::Disabled);
    EXPECT_EQ(properties.stackId, 0);
    EXPECT_TRUE(properties.stackingName.isEmpty());
    EXPECT_TRUE(properties.enabledGroups.empty());

    properties.setStackingEnabled(StackGroup::Input, true);
    properties.setStackingEnabled(StackGroup::Input, true);
    EXPECT_EQ(properties.enabledGroups, std::set<StackGroup>{StackGroup::Input});
    EXPECT_TRUE(properties.stackingEnabled(StackGroup::Input));
    EXPECT_FALSE(properties.stackingEnabled(StackGroup::Curves));

    properties.setStackingEnabled(StackGroup::Curves, false);
    EXPECT_EQ(properties.enabledGroups.size(), 1u);
    properties.setStackingEnabled(StackGroup::Input, false);
    EXPECT_TRUE(properties.enabledGroups.empty());
}

TEST(StackingProperties, WritesModeIdGroupsInOrderThenName)
{
    StackingProperties const properties = sampleProperties();
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { properties.save(out); }),
              hexBytes("02" "07" "0009" "00000002" "01" "08") + hexBytes(kAB));

    std::unique_ptr<StackingProperties> const copy(properties.clone());
    expectSameProperties(*copy, properties);
    EXPECT_EQ(copy->getInstanceTag(), 300u);
}

// The name arrived with format version 429: older streams end after the groups.
TEST(StackingProperties, NameIsReadFromVersion429)
{
    QByteArray const withoutName = hexBytes("01" "03" "0009" "00000001" "04");
    QByteArray const withName = withoutName + hexBytes(kAB);
    struct Case {
        quint16 version;
        QByteArray bytes;
        char const* name;
    };
    Case const cases[] = {{300, withoutName, ""}, {428, withoutName, ""}, {429, withName, "AB"}, {502, withName, "AB"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        StackingProperties loaded;
        loaded.stackingName = QStringLiteral("before");
        loaded.setStackingEnabled(StackGroup::Blackout, true);
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { loaded.load(in); }), 0);
        EXPECT_EQ(loaded.stackingMode, StackingMode::Member);
        EXPECT_EQ(loaded.stackId, 3);
        EXPECT_EQ(loaded.enabledGroups, std::set<StackGroup>{StackGroup::ColourReplace});
        EXPECT_EQ(loaded.stackingName, QLatin1String(c.name));
    }

    // Saved again, an old project's properties gain the name field (a null text).
    StackingProperties old;
    readFrom(withoutName, 428, [&](InStream& in) { old.load(in); });
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { old.save(out); }), withoutName + hexBytes("ffffffff"));
}

TEST(StackingProperties, RepeatedGroupCountsOnceAndDamagedStreamsThrow)
{
    StackingProperties loaded;
    EXPECT_EQ(readFrom(hexBytes("00" "00" "0009" "00000003" "05" "05" "02") + hexBytes(kAB), 502,
                       [&](InStream& in) { loaded.load(in); }),
              0);
    EXPECT_EQ(loaded.enabledGroups, (std::set<StackGroup>{StackGroup::Curves, StackGroup::ColourCorrection}));

    QByteArray const whole = bytesWritten(502, [](OutStream& out) { sampleProperties().save(out); });
    QByteArray wrongTag = whole;
    wrongTag[3] = 0x08; // a map where the set belongs
    QByteArray hugeCount = whole;
    hugeCount.replace(4, 4, hexBytes("ffffffff"));
    for (QByteArray const& bytes : {whole.left(1), whole.left(5), whole.left(whole.size() - 1), wrongTag, hugeCount}) {
        SCOPED_TRACE(bytes.toHex().constData());
        StackingProperties properties;
        EXPECT_THROW(readFrom(bytes, 502, [&](InStream& in) { properties.load(in); }), std::runtime_error);
    }
}

TEST(StackingMemberState, StreamFormAndActiveGroups)
{
    StackingMemberState state;
    EXPECT_FALSE(state.leaderPresent);
    state.leaderPresent = true;
    state.setStackingActive(StackGroup::TestPattern, true);
    state.setStackingActive(StackGroup::Blackout, true);
    state.setStackingActive(StackGroup::TestPattern, false);
    state.leaderName = QStringLiteral("AB");
    state.leaderIdentifier = QStringLiteral("x");
    state.stackName = QString();
    EXPECT_TRUE(state.stackingActive(StackGroup::Blackout));
    EXPECT_FALSE(state.stackingActive(StackGroup::TestPattern));

    QByteArray const bytes = hexBytes("01" "0009" "00000001" "00") + hexBytes(kAB) + hexBytes("00000002" "0078")
        + hexBytes("ffffffff");
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { state.save(out); }), bytes);

    // The layout is the same in every format version.
    for (quint16 version : {quint16(300), quint16(403), quint16(502)}) {
        SCOPED_TRACE(version);
        StackingMemberState loaded;
        loaded.setStackingActive(StackGroup::Camera, true);
        EXPECT_EQ(readFrom(bytes, version, [&](InStream& in) { loaded.load(in); }), 0);
        std::unique_ptr<StackingMemberState> const copy(loaded.clone());
        for (StackingMemberState const* s : {&loaded, copy.get()}) {
            EXPECT_TRUE(s->leaderPresent);
            EXPECT_EQ(s->activeGroups, std::set<StackGroup>{StackGroup::Blackout});
            EXPECT_EQ(s->leaderName, QStringLiteral("AB"));
            EXPECT_EQ(s->leaderIdentifier, QStringLiteral("x"));
            EXPECT_TRUE(s->stackName.isNull());
        }
    }
    for (int cut : {0, 3, 8, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        StackingMemberState loaded;
        EXPECT_THROW(readFrom(bytes.left(cut), 502, [&](InStream& in) { loaded.load(in); }), std::runtime_error);
    }
}

TEST(StackingCommunicationState, StreamFormRepeatedKeysAndLabels)
{
    StackingCommunicationState state;
    EXPECT_EQ(int(state.errors), 0);
    state.errors = StackingError::PlatformMismatch | StackingError::MalformedPackets;
    state.members[QStringLiteral("x")] = QStringLiteral("AB");
    state.members[QStringLiteral("AB")] = QString(QLatin1String(""));

    QByteArray const bytes = hexBytes("00000005" "0008" "00000002") + hexBytes(kAB) + hexBytes("00000000")
        + hexBytes("00000002" "0078") + hexBytes(kAB);
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { state.save(out); }), bytes);
    EXPECT_EQ(state.memberLabels(), (QStringList{QStringLiteral("AB"), QStringLiteral("AB (x)")}));

    // Loading empties the map first; for a repeated identifier the later name wins.
    QByteArray const repeated = hexBytes("ffffffff" "0008" "00000002") + hexBytes("00000002" "0078")
        + hexBytes(kAB) + hexBytes("00000002" "0078") + hexBytes("00000002" "0079");
    StackingCommunicationState loaded = state;
    EXPECT_EQ(readFrom(repeated, 502, [&](InStream& in) { loaded.load(in); }), 0);
    EXPECT_EQ(int(loaded.errors), -1);
    ASSERT_EQ(loaded.members.size(), 1u);
    EXPECT_EQ(loaded.members.at(QStringLiteral("x")), QStringLiteral("y"));

    for (int cut : {2, 6, 10, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        StackingCommunicationState damaged;
        EXPECT_THROW(readFrom(bytes.left(cut), 502, [&](InStream& in) { damaged.load(in); }), std::runtime_error);
    }
}

TEST(StackingSummary, LinesAndProcessorCountFollowTheRole)
{
    StackingCommunicationState communication;
    communication.members[QStringLiteral("m1")] = QStringLiteral("One");
    communication.members[QStringLiteral("m2")] = QString();

    struct Case {
        char const* name;
        StackingMode mode;
        bool leaderPresent;
        QStringList lines;
        int count;
    };
    QStringList const members{QStringLiteral("One (m1)"), QStringLiteral("m2")};
    QString const leader = QStringLiteral("Lead (L) Leader");
    Case const cases[] = {
        {"disabled", StackingMode::Disabled, true, {}, 0},
        {"unknown mode", StackingMode(5), true, {}, 0},
        {"leader", StackingMode::Leader, false, QStringList{leader} + members, 3},
        {"member with leader", StackingMode::Member, true, QStringList{leader} + members, 3},
        {"member without leader", StackingMode::Member, false, members, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        StackingProperties properties;
        properties.stackingMode = c.mode;
        StackingMemberState memberState;
        memberState.leaderPresent = c.leaderPresent;
        memberState.leaderName = QStringLiteral("Lead");
        memberState.leaderIdentifier = QStringLiteral("L");
        EXPECT_EQ(Stacking::summaryLines(properties, memberState, communication), c.lines);
        EXPECT_EQ(Stacking::processorCount(properties, memberState, communication), c.count);
    }

    StackingMemberState unnamed;
    unnamed.leaderIdentifier = QStringLiteral("L");
    EXPECT_EQ(unnamed.leaderLabel(), QStringLiteral("L"));
}

} // namespace
