/*
 * Takes the ids of the enter and leave events from Qt's range for custom events during static
 * initialisation, and defines the three event classes' destructors.
 */
#include "graphics_scene_enter_event.h"
#include "graphics_scene_leave_event.h"
#include "view_auto_scroll_event.h"

QEvent::Type const GraphicsSceneEnterEvent::eventType = static_cast<QEvent::Type>(QEvent::registerEventType());
QEvent::Type const GraphicsSceneLeaveEvent::eventType = static_cast<QEvent::Type>(QEvent::registerEventType());

ViewAutoScrollEvent::~ViewAutoScrollEvent() = default;
GraphicsSceneEnterEvent::~GraphicsSceneEnterEvent() = default;
GraphicsSceneLeaveEvent::~GraphicsSceneLeaveEvent() = default;
