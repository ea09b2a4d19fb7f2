/*
 * Checks the event list record as a value: the condition inferred from its events, appending,
 * equality, its name and the flags that follow from its condition. Two helpers build events at
 * fixed times, so that events differ just in what a test chooses to vary.
 */
#include <halcyte_session_data/session_notification_event_data.h>

#include "marking_translator.h"

#include <gtest/gtest.h>

namespace {

using Event = SessionNotificationEventData::Events::value_type;

// The minute must be 0 to 59, as QTime is invalid outside that range. UTC keeps the results
// independent of the machine's time zone.
Event at(int minute, NotificationEventPayload payload)
{
    return {QDateTime(QDate(2026, 3, 1), QTime(12, minute), Qt::UTC), std::move(payload)};
}

// Two of these with different instances are of the same alternative but unequal, which the
// equality test relies on.
DeviceErrorEventPayload deviceError(quint16 instance)
{
    DeviceErrorEventPayload payload;
    payload.pid = PID(401, instance);
    return payload;
}

} // namespace

TEST(SessionNotificationEventDataTest, InferCondition)
{
    using Events = SessionNotificationEventData::Events;
    // An empty list has no event to go by and gives TestNotification.
    EXPECT_EQ(SessionNotificationEventData::inferCondition({}), Condition::TestNotification);
    // An error and its cleared counterpart belong to the same condition, so the mix still gives
    // DeviceError.
    EXPECT_EQ(SessionNotificationEventData::inferCondition(Events{at(1, deviceError(1)), at(2, deviceError(2)),
                                                                  at(3, DeviceErrorEventClearedPayload())}),
              Condition::DeviceError);
    // Events of different conditions have no common answer and fall back to TestNotification, as
    // the empty list does.
    EXPECT_EQ(SessionNotificationEventData::inferCondition(Events{at(1, deviceError(1)), at(2, PanelOfflineEventPayload())}),
              Condition::TestNotification);
    EXPECT_EQ(SessionNotificationEventData::inferCondition(Events{at(1, FailoverEventPayload())}), Condition::Failover);
}

TEST(SessionNotificationEventDataTest, AppendKeepsOrderAndCondition)
{
    SessionNotificationEventData a;
    a.condition = Condition::DeviceError;
    SessionNotificationEventData b;
    b.condition = Condition::PanelConnectivity;
    b.events = {at(1, PanelOfflineEventPayload()), at(2, PanelOnlineEventPayload())};
    // Kept to show that appending copies the events and leaves the right side as it was.
    SessionNotificationEventData const bBefore = b;

    a += b;
    // The left side keeps its own condition, even when all its events came from the right side.
    EXPECT_EQ(a.condition, Condition::DeviceError);
    EXPECT_TRUE(b == bBefore);
    ASSERT_EQ(a.events.size(), 2u);
    // 5 and 6 are the positions of the offline and online payloads in the variant; reordering its
    // alternatives breaks these checks.
    EXPECT_EQ(a.events[0].second.index(), 5u);
    EXPECT_EQ(a.events[1].second.index(), 6u);

    // With one event in front, the list grows from 3 to 5. The repeated events land at 3 and 4, so
    // the append neither sorts by time nor drops duplicates.
    a.events.insert(a.events.begin(), at(0, deviceError(1)));
    a += b;
    ASSERT_EQ(a.events.size(), 5u);
    EXPECT_EQ(a.events[3].first, b.events[0].first);
    EXPECT_EQ(a.events[4].second.index(), 6u);

    // Appending to itself appends one copy of the list as it was.
    SessionNotificationEventData self;
    self.events = {at(1, deviceError(1)), at(2, deviceError(2)), at(3, deviceError(3))};
    // Source and target are the same vector here, and growing it can invalidate iterators into it.
    // Three events must become six, the second half equal to the first.
    self += self;
    ASSERT_EQ(self.events.size(), 6u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(self.events[i + 3].first, self.events[i].first);
        EXPECT_TRUE(getVisitor(self.events[i + 3].second) == getVisitor(self.events[i].second));
    }
}

TEST(SessionNotificationEventDataTest, Equality)
{
    SessionNotificationEventData a;
    a.events = {at(1, deviceError(1)), at(2, DeviceErrorEventClearedPayload())};
    // b is reset to a between the checks, so that each comparison differs in one respect.
    SessionNotificationEventData b = a;
    EXPECT_TRUE(a == b);
    b.condition = Condition::DeviceError;
    EXPECT_FALSE(a == b);
    b.condition = a.condition;
    b.events[0].first = b.events[0].first.addSecs(1);
    EXPECT_FALSE(a == b);
    b = a;
    b.events[0].second = deviceError(2);
    EXPECT_FALSE(a == b);
    b = a;
    // Same fields, the other alternative of the family.
    DeviceErrorEventClearedPayload cleared;
    // The pid equals the one in a, so comparing fields alone would call the two events equal; the
    // alternative has to be compared as well.
    cleared.pid = PID(401, 1);
    b.events[0].second = cleared;
    EXPECT_FALSE(a == b);
    b = a;
    b.events.pop_back();
    EXPECT_FALSE(a == b);
}

TEST(SessionNotificationEventDataTest, NameClassificationAndClone)
{
    SessionNotificationEventData data;
    EXPECT_EQ(data.name(), QString());
    data.events = {at(1, RedundantPartnerLossEventClearedPayload()), at(2, FailoverEventPayload())};
    // The name comes from the first event; the failover event behind it has no influence.
    EXPECT_EQ(data.name(), QStringLiteral("Redundant Partner Lost Cleared"));
    {
        MarkingTranslator const translator;
        // The same object now gives the marked text, so the name is translated on each call and
        // not stored.
        EXPECT_EQ(data.name(), QStringLiteral("[NotificationEvents]Redundant Partner Lost Cleared"));
    }
    struct Case {
        Condition condition;
        bool aggregable;
        bool timeBased;
        bool reversible;
    };
    Case const cases[] = {{Condition::TestNotification, false, false, false},
                          {Condition::OvertempState, false, false, true},
                          {Condition::DeviceError, true, true, true},
                          {Condition(42), false, false, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.condition));
        // The events stay the same throughout, so the flags follow from the condition alone. The
        // value cast from 42 has all three false.
        data.condition = c.condition;
        EXPECT_EQ(data.isAggregable(), c.aggregable);
        EXPECT_EQ(data.isTimeBased(), c.timeBased);
        EXPECT_EQ(data.isReversible(), c.reversible);
    }
    // Cloning yields null even though the record holds events, so a caller must check the result.
    EXPECT_EQ(data.clone(), nullptr);
}
