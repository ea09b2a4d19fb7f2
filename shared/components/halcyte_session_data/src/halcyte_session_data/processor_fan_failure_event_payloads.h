#pragma once

#include "abstract_notification_event_payload.h"

#include <halcyte_objects/processor/fan_health.h>

#include <vector>

// Fans of the processor failed, or their failures cleared; a clearing event's
// records use the inverted encoding of cleared errors.
class AbstractProcessorFanFailureEventPayload : public AbstractNotificationEventPayload
{
public:
    Condition condition() const override { return Condition::ProcessorFanFailure; }
    int behaviour() const override { return 3; }
    QStringList contents() const override;
    bool matchesInternal(AbstractNotificationEventPayload const& other) const override;

    std::vector<Hardware::SingleFanHealth> fans;
};

class ProcessorFanFailureEventPayload final : public AbstractProcessorFanFailureEventPayload
{
public:
    char const* name() const override { return "Processor Fan Failure"; }
    bool isClearEvent() const override { return false; }
};

class ProcessorFanFailureEventClearedPayload final : public AbstractProcessorFanFailureEventPayload
{
public:
    char const* name() const override { return "Processor Fan Failure Cleared"; }
    bool isClearEvent() const override { return true; }
};

// A vector of records, each its two flags without tags of its own.
OutStream& operator<<(OutStream& out, AbstractProcessorFanFailureEventPayload const& payload);
InStream& operator>>(InStream& in, AbstractProcessorFanFailureEventPayload& payload);
