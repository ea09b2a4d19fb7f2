/*
 * Describes a failover as a single self-contained event: one final class with no clearing
 * counterpart, carrying the partner's identity and the direction of the change.
 */
#pragma once

#include "abstract_notification_event_payload.h"

#include <QString>

// The processor took control from its redundant partner or yielded it.
class FailoverEventPayload final : public AbstractNotificationEventPayload
{
public:
    Condition condition() const override { return Condition::Failover; }
    int behaviour() const override { return 0; }
    QStringList contents() const override;
    char const* name() const override { return "Failover"; }
    // False for both directions, so yielding control never clears an earlier taking of it, and
    // isRaiseClearPair fails for two failovers.
    bool isClearEvent() const override { return false; }
    bool matchesInternal(AbstractNotificationEventPayload const& other) const override;

    QString partnerSerial;
    QString partnerName;
    bool takingControl = false;
};

// Serial, name, the flag.
OutStream& operator<<(OutStream& out, FailoverEventPayload const& payload);
InStream& operator>>(InStream& in, FailoverEventPayload& payload);
