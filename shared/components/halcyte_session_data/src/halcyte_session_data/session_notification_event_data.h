#pragma once

#include "notification_event_payload.h"

#include <archive/object_base.h>

#include <QDateTime>

#include <utility>
#include <vector>

// The events of one notification, shared by the processor with its clients
// through the session database. The condition is not streamed: an object
// read from a stream keeps the factory's TestNotification, and its real
// condition comes from inferCondition(events).
class SessionNotificationEventData : public Archive::ObjectBase
{
public:
    using Events = std::vector<std::pair<QDateTime, NotificationEventPayload>>;

    static unsigned int _getClassTag() { return 1002; }

    // Loading empties the events and keeps the condition; an event whose
    // alternative index names no payload class keeps a default boot payload.
    void load(InStream& in) override;
    // The events as a vector of (time, payload variant) pairs.
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }

    // Appends copies of other's events; appending an object to itself
    // appends one copy of its events as they were.
    SessionNotificationEventData& operator+=(SessionNotificationEventData const& other);

    // The translated name of the first event's payload; empty without events.
    QString name() const;
    bool isAggregable() const;
    bool isTimeBased() const;
    bool isReversible() const;

    // The condition all events report; TestNotification for no events or
    // events of different conditions.
    static Condition inferCondition(Events events);

    Events events;
    Condition condition = Condition::TestNotification;
};

// Same condition and, position by position, the same time and the same
// alternative with equal payloads.
bool operator==(SessionNotificationEventData const& a, SessionNotificationEventData const& b);
inline bool operator!=(SessionNotificationEventData const& a, SessionNotificationEventData const& b)
{
    return !(a == b);
}

// The type registry's factory: no events, TestNotification, as a stored object.
void* createSessionNotificationEventData();
