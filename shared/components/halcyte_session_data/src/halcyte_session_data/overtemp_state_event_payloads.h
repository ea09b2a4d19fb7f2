#pragma once

#include "abstract_notification_event_payload.h"

#include <QString>

#include <utility>
#include <vector>

// The processor's over-temperature state rose or fell, with the readings of
// its sensors.
class AbstractOvertempStateEventPayload : public AbstractNotificationEventPayload
{
public:
    Condition condition() const override { return Condition::OvertempState; }
    int behaviour() const override { return 2; }
    QStringList contents() const override;
    bool matchesInternal(AbstractNotificationEventPayload const& other) const override;

    QString stateText;
    // Sensor name and value.
    std::vector<std::pair<QString, float>> readings;
};

class OvertempStateIncreasedEventPayload final : public AbstractOvertempStateEventPayload
{
public:
    char const* name() const override { return "Overtemp State Increased"; }
    bool isClearEvent() const override { return false; }
};

class OvertempStateDecreasedEventPayload final : public AbstractOvertempStateEventPayload
{
public:
    char const* name() const override { return "Overtemp State Decreased"; }
    bool isClearEvent() const override { return true; }
};

// The state text, then the readings as a vector of pairs.
OutStream& operator<<(OutStream& out, AbstractOvertempStateEventPayload const& payload);
InStream& operator>>(InStream& in, AbstractOvertempStateEventPayload& payload);
