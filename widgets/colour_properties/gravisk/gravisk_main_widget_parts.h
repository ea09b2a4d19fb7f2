#pragma once

struct MainWidgetParts;

// Fills the main widget's dynamic-calibration slots: the chart, the
// brightness and the two colour-space panels of the side column, the tool
// bar and the task bar.
void installGraviskParts(MainWidgetParts& parts);
