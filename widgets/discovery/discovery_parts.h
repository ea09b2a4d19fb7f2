#pragma once

struct MainWidgetParts;

// Fills the main widget's discovered-devices browser and online devices
// table slots. GUI thread only.
void installDiscoveryParts(MainWidgetParts& parts);
