#pragma once

#include "abstract_notification_event_payload.h"

#include <halcyte_objects/processor/processor_status_texts.h>

#include <QString>

// A processor has booted: its name and management address, why it booted and
// which parts failed to initialise.
class ProcessorBootEventPayload final : public AbstractNotificationEventPayload
{
public:
    Condition condition() const override { return Condition::ProcessorBoot; }
    int behaviour() const override { return 0; }
    QStringList contents() const override;
    char const* name() const override { return "Processor Boot"; }
    bool isClearEvent() const override { return false; }
    bool matchesInternal(AbstractNotificationEventPayload const& other) const override;

    QString processorName;
    // The first dotted number in the most significant byte.
    quint32 managementIpAddress = 0;
    // Streamed as its low byte.
    Hardware::BootReason bootReason = Hardware::BootReason::PowerUp;
    // Hardware::InitResult flags.
    quint32 initErrors = 0;
};

// The name, the address, the boot reason as one byte, the flags.
OutStream& operator<<(OutStream& out, ProcessorBootEventPayload const& payload);
InStream& operator>>(InStream& in, ProcessorBootEventPayload& payload);
