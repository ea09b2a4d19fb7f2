#pragma once

struct MainWidgetParts;

// Fills the main widget's canvas-properties slot: the main widget makes the
// one canvas panel through it, owns it and shows it in its popover.
void installCanvasPropertiesPart(MainWidgetParts& parts);
