/*
 * Carries which redundant partner was lost or came back. The abstract base holds the data, its
 * text and its comparison, while the two final classes add only a name and whether the event
 * clears. Both stream through the base's operators, so neither the name nor the clear flag is in
 * the stream.
 */
#pragma once

#include "abstract_notification_event_payload.h"

#include <halcyte_objects/failover/failover_role.h>

#include <QString>

#include <optional>

// The redundant partner stopped answering, or answers again.
class AbstractRedundantPartnerLossEventPayload : public AbstractNotificationEventPayload
{
public:
    Condition condition() const override { return Condition::RedundantPartnerLoss; }
    int behaviour() const override { return 3; }
    QStringList contents() const override;
    bool matchesInternal(AbstractNotificationEventPayload const& other) const override;

    QString partnerSerial;
    QString partnerName;
    // Empty when the role is not known, which differs from either role in comparison and in the
    // stream.
    std::optional<FailoverRole> partnerRole;
};

class RedundantPartnerLossEventPayload final : public AbstractRedundantPartnerLossEventPayload
{
public:
    char const* name() const override { return "Redundant Partner Lost"; }
    bool isClearEvent() const override { return false; }
};

class RedundantPartnerLossEventClearedPayload final : public AbstractRedundantPartnerLossEventPayload
{
public:
    char const* name() const override { return "Redundant Partner Lost Cleared"; }
    bool isClearEvent() const override { return true; }
};

// Serial, name, then the role in optional form.
OutStream& operator<<(OutStream& out, AbstractRedundantPartnerLossEventPayload const& payload);
InStream& operator>>(InStream& in, AbstractRedundantPartnerLossEventPayload& payload);
