/*
 * Supplies two factories: one, stored in the given parts, makes the topology page, and the other,
 * registered globally with NetworkTopologySceneHooks, makes a scene for a platform configuration.
 */
#include "network_topology_parts.h"

#include "network_topology_scene.h"
#include "network_topology_widget.h"

#include <platform_configurations/platform_configuration.h>

#include <appengine/halcyte_app_engine.h>

#include <appengine/topology/panel_topology.h>
#include <appengine/topology/redundancy_error_monitor.h>

#include <widgets/main_widget/main_widget_parts.h>

void installNetworkTopologyParts(MainWidgetParts& parts)
{
    parts.networkTopologyWidget = [](HalcyteAppEngine&, QWidget* parent) -> MainWidgetPanel* {
        return new NetworkTopologyWidget(parent);
    };
    NetworkTopologySceneHooks::setFactory(
        [](PlatformConfiguration& configuration, QObject* parent) -> NetworkTopologySceneHooks* {
            HalcyteAppEngine& engine = configuration.engine();
            // The scene keeps references to both objects, so without either of them the factory
            // returns null instead of a scene.
            if (!engine.panelTopology || !engine.redundancyErrorMonitor)
                return nullptr;
            return new NetworkTopologyScene(configuration, *engine.panelTopology, *engine.redundancyErrorMonitor,
                                            parent);
        });
}

// Only the global scene factory is cleared; the page factory stays in the parts it was stored in.
void uninstallNetworkTopologyParts()
{
    NetworkTopologySceneHooks::setFactory({});
}
