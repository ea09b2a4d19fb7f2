#pragma once

#include "active_timing_source_event_payloads.h"
#include "active_video_source_event_payloads.h"
#include "cable_redundant_loop_error_event_payloads.h"
#include "device_error_event_payloads.h"
#include "failover_event_payload.h"
#include "overtemp_state_event_payloads.h"
#include "panel_connectivity_event_payloads.h"
#include "processor_boot_event_payload.h"
#include "processor_fan_failure_event_payloads.h"
#include "redundant_partner_loss_event_payloads.h"
#include "test_notification_event_payload.h"

#include <variant>

// One event's payload. The alternative's index is streamed, so the order of
// the alternatives is fixed.
using NotificationEventPayload =
    std::variant<ProcessorBootEventPayload, ActiveVideoSourceLostEventPayload, ActiveVideoSourceFoundEventPayload,
                 ActiveTimingSourceLostEventPayload, ActiveTimingSourceFoundEventPayload, PanelOfflineEventPayload,
                 PanelOnlineEventPayload, DeviceErrorEventPayload, DeviceErrorEventClearedPayload,
                 OvertempStateIncreasedEventPayload, OvertempStateDecreasedEventPayload,
                 ProcessorFanFailureEventPayload, ProcessorFanFailureEventClearedPayload,
                 CableRedundantLoopErrorEventPayload, CableRedundantLoopErrorEventClearedPayload,
                 RedundantPartnerLossEventPayload, RedundantPartnerLossEventClearedPayload, FailoverEventPayload,
                 TestNotificationEventPayload>;

// The payload the variant holds; std::bad_variant_access when it holds none.
AbstractNotificationEventPayload const& getVisitor(NotificationEventPayload const& payload);
