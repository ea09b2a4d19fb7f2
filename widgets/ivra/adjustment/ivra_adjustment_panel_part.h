#pragma once

struct MainWidgetParts;

// Fills the main widget's slot of the adjustment side panel: the panel is
// made on the engine's canvas scene's adjustment tool. Called once at
// start-up. GUI thread only.
void installIvraAdjustmentPanelPart(MainWidgetParts& parts);
