// The application object's side of the colour adjustment mode: the hooks
// through which the mode's records reach the processor (none in the base)
// and the entry points the mode's subclass reaches directly.

#include "management_app.h"

#include "ivra_mode_operations.h"

void ManagementApp::sendIvraRedrawEvent(IvraRedrawData const&) {}

void ManagementApp::sendIvraSeamAdjustmentEvent(IvraSeamAdjustmentData const&) {}

void ManagementApp::sendIvraModuleAdjustmentEvent(IvraModuleAdjustmentData const&) {}

void ManagementApp::sendIvraFinaliseAdjustmentEvent(IvraFinaliseAdjustmentData const&) {}

void ManagementApp::sendIvraResetAdjustmentEvent(IvraResetAdjustmentData const&) {}

void ManagementApp::sendIvraResetEvent(IvraResetData const&) {}

void ManagementApp::sendIvraInterruptEvent(IvraInterruptData const&) {}

