#pragma once

struct MainWidgetParts;

// Fills the main widget's slot of the preset page with the preset grid.
void installPresetParts(MainWidgetParts& parts);
