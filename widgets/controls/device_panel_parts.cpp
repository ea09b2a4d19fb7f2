/*
 * Keeps one set of slots for the process, created by the first call to get().
 */
#include "device_panel_parts.h"

DevicePanelParts& DevicePanelParts::get()
{
    static DevicePanelParts parts;
    return parts;
}

HalcytePanelOsdController* DevicePanelParts::controller()
{
    DevicePanelParts const& parts = get();
    // Calling an empty std::function would throw, so an unfilled slot gives null instead.
    return parts.osdController ? parts.osdController() : nullptr;
}
