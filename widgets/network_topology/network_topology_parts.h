#pragma once

struct MainWidgetParts;

// The main widget's Topology page and the scene every platform
// configuration built for the user interface draws on it; uninstall takes
// the scene factory away again.
void installNetworkTopologyParts(MainWidgetParts& parts);
void uninstallNetworkTopologyParts();
