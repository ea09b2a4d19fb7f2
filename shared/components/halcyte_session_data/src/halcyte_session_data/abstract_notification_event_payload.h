#pragma once

#include "notification_condition.h"

class QStringList;

// The root of the payload classes: the details of one notification event.
// Payloads are values, held by value in the event variant and never deleted
// through this class, so its destructor is protected and not virtual.
class AbstractNotificationEventPayload
{
public:
    virtual Condition condition() const = 0;
    // 0 none, 2 reversible, 3 aggregable, reversible and time-based.
    virtual int behaviour() const = 0;
    // The detail lines shown under the name.
    virtual QStringList contents() const = 0;
    // Untranslated ASCII.
    virtual char const* name() const = 0;
    virtual bool isClearEvent() const = 0;
    // Field-wise equality; only called with a payload of the same condition,
    // and so of the same family.
    virtual bool matchesInternal(AbstractNotificationEventPayload const& other) const = 0;

    // Same condition and equal fields: a raising and a clearing event match.
    bool matches(AbstractNotificationEventPayload const& other) const;
    // The translated name, then the detail lines.
    QStringList text() const;

protected:
    AbstractNotificationEventPayload() = default;
    AbstractNotificationEventPayload(AbstractNotificationEventPayload const&) = default;
    AbstractNotificationEventPayload& operator=(AbstractNotificationEventPayload const&) = default;
    ~AbstractNotificationEventPayload() = default;
};

// Same clearing flag, same condition, equal fields.
bool operator==(AbstractNotificationEventPayload const& a, AbstractNotificationEventPayload const& b);
inline bool operator!=(AbstractNotificationEventPayload const& a, AbstractNotificationEventPayload const& b)
{
    return !(a == b);
}

// Whether `second` clears the event that `first` raised.
bool isRaiseClearPair(AbstractNotificationEventPayload const& first, AbstractNotificationEventPayload const& second);
