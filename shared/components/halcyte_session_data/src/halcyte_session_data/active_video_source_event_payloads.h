/*
 * Describes loss and recovery of the active video source, with the shared source, condition and
 * comparison in a base class. The two final classes differ in name and clearing flag, so a
 * recovery matches a loss when their sources are equal.
 */
#pragma once

#include "abstract_notification_event_payload.h"

#include <halcyte_objects/video/video_input_key.h>

// The active video source was lost or found again.
class AbstractActiveVideoSourceEventPayload : public AbstractNotificationEventPayload
{
public:
    Condition condition() const override { return Condition::ActiveVideoSource; }
    // Lost and found are opposites, which is what makes the event reversible.
    int behaviour() const override { return 3; }
    QStringList contents() const override;
    bool matchesInternal(AbstractNotificationEventPayload const& other) const override;

    // Keeps this value until it is assigned or read from a stream; two payloads left at it compare
    // equal.
    VideoInputKey source{VideoInputType::Internal, 255};
};

class ActiveVideoSourceLostEventPayload final : public AbstractActiveVideoSourceEventPayload
{
public:
    char const* name() const override { return "Video Source Lost"; }
    bool isClearEvent() const override { return false; }
};

class ActiveVideoSourceFoundEventPayload final : public AbstractActiveVideoSourceEventPayload
{
public:
    char const* name() const override { return "Video Source Found"; }
    // Since matches ignores this flag but operator== does not, found and lost for one source match
    // yet are unequal.
    bool isClearEvent() const override { return true; }
};

// The input key's own form.
OutStream& operator<<(OutStream& out, AbstractActiveVideoSourceEventPayload const& payload);
InStream& operator>>(InStream& in, AbstractActiveVideoSourceEventPayload& payload);
