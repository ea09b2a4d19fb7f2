#pragma once

struct MainWidgetParts;

// Fills the main widget's export dialog slots with the canvas image and
// device layout export dialogs. A slot makes nothing while no project is
// open (the engine then holds no active area or topology). GUI thread only.
void installExportParts(MainWidgetParts& parts);
