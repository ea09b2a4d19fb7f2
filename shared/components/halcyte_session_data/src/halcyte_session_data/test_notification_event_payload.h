#pragma once

#include "abstract_notification_event_payload.h"

#include <QString>

// A test event the user asked the processor to raise.
class TestNotificationEventPayload final : public AbstractNotificationEventPayload
{
public:
    Condition condition() const override { return Condition::TestNotification; }
    int behaviour() const override { return 0; }
    // The two lines as they stand.
    QStringList contents() const override;
    char const* name() const override { return "Test Notification Event"; }
    bool isClearEvent() const override { return false; }
    bool matchesInternal(AbstractNotificationEventPayload const& other) const override;

    QString firstLine;
    QString secondLine;
};

OutStream& operator<<(OutStream& out, TestNotificationEventPayload const& payload);
InStream& operator>>(InStream& in, TestNotificationEventPayload& payload);
