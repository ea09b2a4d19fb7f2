/*
 * Describes a device error and its clearing, identified by panel and PID in a common base. The
 * final classes supply the name and the clearing flag, and the base's comparison ties a clearing
 * to the error it ends.
 */
#pragma once

#include "abstract_notification_event_payload.h"
#include "notification_panel_identifier.h"

#include <halcyte_objects/device_parameters/pid.h>

// A panel reported an error register, or the error cleared.
class AbstractDeviceErrorEventPayload : public AbstractNotificationEventPayload
{
public:
    Condition condition() const override { return Condition::DeviceError; }
    // Reversible, as the cleared payload answers the error with the same panel and PID.
    int behaviour() const override { return 3; }
    QStringList contents() const override;
    bool matchesInternal(AbstractNotificationEventPayload const& other) const override;

    // Compared as a whole, so the raising and clearing payloads need equal panel identifications
    // to pair.
    NotificationPanelIdentifier panel;
    PID pid;
};

class DeviceErrorEventPayload final : public AbstractDeviceErrorEventPayload
{
public:
    char const* name() const override { return "Device Error Event"; }
    bool isClearEvent() const override { return false; }
};

class DeviceErrorEventClearedPayload final : public AbstractDeviceErrorEventPayload
{
public:
    char const* name() const override { return "Device Error Cleared"; }
    // Lets this payload stand as the second of a raise and clear pair, never the first.
    bool isClearEvent() const override { return true; }
};

// The panel identification's form, then the tagged PID.
OutStream& operator<<(OutStream& out, AbstractDeviceErrorEventPayload const& payload);
InStream& operator>>(InStream& in, AbstractDeviceErrorEventPayload& payload);
