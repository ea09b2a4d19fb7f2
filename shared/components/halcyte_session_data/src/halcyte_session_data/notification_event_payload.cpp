#include "notification_event_payload.h"

AbstractNotificationEventPayload const& getVisitor(NotificationEventPayload const& payload)
{
    return std::visit([](auto const& alternative) -> AbstractNotificationEventPayload const& { return alternative; },
                      payload);
}
