/*
 * Plugs two factories into the main widget's slots, so that it can create the discovery panels
 * without naming their classes; only the first factory uses the engine.
 */
#include "discovery_parts.h"

#include "discovered_panels_widget.h"
#include "online_panels_widget.h"

#include <widgets/main_widget/main_widget_parts.h>

void installDiscoveryParts(MainWidgetParts& parts)
{
    parts.discoveredPanelsWidget = [](HalcyteAppEngine& engine, QWidget* parent) -> MainWidgetPanel* {
        return new DiscoveredPanelsWidget(engine, parent);
    };
    parts.onlinePanelsWidget = [](HalcyteAppEngine&, QWidget* parent) -> MainWidgetPanel* {
        return new OnlinePanelsWidget(parent);
    };
}
