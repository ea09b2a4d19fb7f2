#pragma once

#include "abstract_notification_event_payload.h"
#include "notification_panel_identifier.h"

// A panel went offline or came back online.
class AbstractPanelConnectivityEventPayload : public AbstractNotificationEventPayload
{
public:
    Condition condition() const override { return Condition::PanelConnectivity; }
    int behaviour() const override { return 3; }
    QStringList contents() const override;
    bool matchesInternal(AbstractNotificationEventPayload const& other) const override;

    NotificationPanelIdentifier panel;
};

class PanelOfflineEventPayload final : public AbstractPanelConnectivityEventPayload
{
public:
    char const* name() const override { return "Panel Offline"; }
    bool isClearEvent() const override { return false; }
};

class PanelOnlineEventPayload final : public AbstractPanelConnectivityEventPayload
{
public:
    char const* name() const override { return "Panel Online"; }
    bool isClearEvent() const override { return true; }
};

// The panel identification's form.
OutStream& operator<<(OutStream& out, AbstractPanelConnectivityEventPayload const& payload);
InStream& operator>>(InStream& in, AbstractPanelConnectivityEventPayload& payload);
