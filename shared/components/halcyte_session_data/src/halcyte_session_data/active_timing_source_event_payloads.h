/*
 * Describes loss and recovery of the active timing source as two final classes over one base. The
 * base holds the source and the comparison, while the final classes add only a name and the
 * clearing flag. That split lets a recovery be paired with the loss it ends.
 */
#pragma once

#include "abstract_notification_event_payload.h"

#include <halcyte_objects/video/video_input_key.h>

// The active timing source was lost or found again.
class AbstractActiveTimingSourceEventPayload : public AbstractNotificationEventPayload
{
public:
    Condition condition() const override { return Condition::ActiveTimingSource; }
    // Reversible because the found payload clears the lost one.
    int behaviour() const override { return 3; }
    QStringList contents() const override;
    bool matchesInternal(AbstractNotificationEventPayload const& other) const override;

    // Part of the comparison: a recovery on another source does not clear this one's loss.
    VideoInputKey source{VideoInputType::Internal, 255};
};

class ActiveTimingSourceLostEventPayload final : public AbstractActiveTimingSourceEventPayload
{
public:
    char const* name() const override { return "Timing Source Lost"; }
    bool isClearEvent() const override { return false; }
};

class ActiveTimingSourceFoundEventPayload final : public AbstractActiveTimingSourceEventPayload
{
public:
    char const* name() const override { return "Timing Source Found"; }
    // Makes lost then found, with equal sources, satisfy isRaiseClearPair.
    bool isClearEvent() const override { return true; }
};

// The input key's own form.
OutStream& operator<<(OutStream& out, AbstractActiveTimingSourceEventPayload const& payload);
InStream& operator>>(InStream& in, AbstractActiveTimingSourceEventPayload& payload);
