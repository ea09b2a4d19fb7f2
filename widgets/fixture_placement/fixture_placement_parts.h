#pragma once

class HalcyteAppEngine;
struct MainWidgetParts;

// Fills the main widget's add-fixture and painter slots with the library
// panel and the painter panel over the engine's add-fixture filter, array
// tool model, painter and state machine (a slot makes nothing while the
// engine lacks one of them), and installs the "Change Type" dialog as the
// fixture properties' type chooser, its filter over the same engine. The
// engine must outlive the installed functions. GUI thread only.
void installFixturePlacementParts(MainWidgetParts& parts, HalcyteAppEngine& engine);
// Takes the chooser and the dialog's filter maker out again, before the
// engine goes.
void uninstallFixturePlacementParts();
