/*
 * Shows, compares and streams the two text lines of a test notification.
 */
#include "test_notification_event_payload.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <QStringList>

QStringList TestNotificationEventPayload::contents() const
{
    return {firstLine, secondLine};
}

bool TestNotificationEventPayload::matchesInternal(AbstractNotificationEventPayload const& other) const
{
    // A payload of another class gives null here and so counts as different.
    auto const* same = dynamic_cast<TestNotificationEventPayload const*>(&other);
    return same && firstLine == same->firstLine && secondLine == same->secondLine;
}

OutStream& operator<<(OutStream& out, TestNotificationEventPayload const& payload)
{
    // Written without tags, so operator>> must read the lines in this order.
    return out << payload.firstLine << payload.secondLine;
}

InStream& operator>>(InStream& in, TestNotificationEventPayload& payload)
{
    return in >> payload.firstLine >> payload.secondLine;
}
