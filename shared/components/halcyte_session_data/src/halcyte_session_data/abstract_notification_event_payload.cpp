/*
 * Builds a payload's display text and compares payloads, combining the condition, clearing flag
 * and field comparison that concrete classes supply. The comparisons differ in how they treat the
 * clearing flag: ignored, required equal, or required to go from raise to clear.
 */
#include "abstract_notification_event_payload.h"

#include <QCoreApplication>
#include <QStringList>

bool AbstractNotificationEventPayload::matches(AbstractNotificationEventPayload const& other) const
{
    // The condition goes first: matchesInternal expects a payload of the same condition, and &&
    // skips it otherwise.
    return condition() == other.condition() && matchesInternal(other);
}

QStringList AbstractNotificationEventPayload::text() const
{
    QStringList lines{QCoreApplication::translate("NotificationEvents", name())};
    lines << contents();
    return lines;
}

bool operator==(AbstractNotificationEventPayload const& a, AbstractNotificationEventPayload const& b)
{
    return a.isClearEvent() == b.isClearEvent() && a.condition() == b.condition() && a.matchesInternal(b);
}

bool isRaiseClearPair(AbstractNotificationEventPayload const& first, AbstractNotificationEventPayload const& second)
{
    // The order of the arguments matters: a clear followed by a raise is no pair, even with equal
    // fields.
    return !first.isClearEvent() && second.isClearEvent() && first.condition() == second.condition()
           && first.matchesInternal(second);
}
