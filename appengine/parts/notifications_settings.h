#pragma once

// The engine's notification settings part is the settings object itself;
// addChangeListener and setSessionDatabase are what the engine's callers use.
#include <appengine/notifications/notifications_settings.h>
