#pragma once

struct EnginePartFactories;
class PanelParameterWriter;

// Fills the slots of the on-screen display controller, the dynamic
// calibration tool and the highlight tool. The writer (the application
// object) must outlive the parts made.
void installPanelToolFactories(EnginePartFactories& factories, PanelParameterWriter& writer);
