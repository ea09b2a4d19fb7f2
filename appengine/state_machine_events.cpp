/*
 * Gives the application's custom events distinct type ids by asking Qt for one in the initializer
 * of each namespace-scope variable. The ids exist only at run time, so code compares an event's
 * type with these variables and cannot use them as case labels in a switch. Before its initializer
 * has run a variable holds zero, which is QEvent::None, so a static initializer in another
 * translation unit must not read it. A new type needs a definition here as well as its extern
 * declaration.
 */
#include "state_machine_events.h"

namespace {

QEvent::Type registerType()
{
    // Called without a hint, Qt hands out an unused id between QEvent::User and QEvent::MaxUser.
    // It comes back as a plain int, hence the cast.
    return static_cast<QEvent::Type>(QEvent::registerEventType());
}

} // namespace

// One translation unit keeps the registrations in their declared order.
QEvent::Type ViewAutoScrollEventType = registerType();
QEvent::Type WaitForConnectResponseEventType = registerType();
QEvent::Type StopWaitingForPendingConnectEventType = registerType();
QEvent::Type StopWaitingForRemoteDisconnectEventType = registerType();
QEvent::Type StopWaitingForConnectResponseEventType = registerType();
QEvent::Type WaitForProjectEventType = registerType();
QEvent::Type StopWaitingForProjectEventType = registerType();
QEvent::Type StartSyncingEventType = registerType();
QEvent::Type StopSyncingEventType = registerType();
QEvent::Type WaitForPendingConnectEventType = registerType();
QEvent::Type WaitForRemoteDisconnectEventType = registerType();
QEvent::Type EnterIdleModeEventType = registerType();
QEvent::Type EnterAddOfflineFixtureModeEventType = registerType();
QEvent::Type EnterAddOnlineFixtureModeEventType = registerType();
QEvent::Type ExitAddOnlineFixtureModeEventType = registerType();
QEvent::Type EnterAssociateFixtureModeEventType = registerType();
QEvent::Type EnterEditTopologyModeEventType = registerType();
QEvent::Type ExitEditTopologyModeEventType = registerType();
QEvent::Type EnterIvraModeEventType = registerType();
QEvent::Type ExitIvraModeEventType = registerType();
QEvent::Type EnterColourPickerEventType = registerType();
QEvent::Type ExitColourPickerEventType = registerType();
QEvent::Type EnterRecordPresetEventType = registerType();
QEvent::Type ExitRecordPresetEventType = registerType();
QEvent::Type EnterGraviskModeEventType = registerType();
QEvent::Type ExitGraviskModeEventType = registerType();
QEvent::Type StartDrawingArrayEventType = registerType();
QEvent::Type StartDrawingGridArrayEventType = registerType();
QEvent::Type EndDrawingArrayEventType = registerType();
// A separate id from StartDrawingGridArrayEventType above: a handler that tests for one does not
// react to the other.
QEvent::Type EnterDrawingGridArrayEventType = registerType();
QEvent::Type EnterDrawingCircleArrayEventType = registerType();
QEvent::Type EnterDrawingRadialArrayEventType = registerType();
QEvent::Type StartSavingProjectEventType = registerType();
QEvent::Type FinishSavingProjectEventType = registerType();
QEvent::Type StartClosingProjectEventType = registerType();
QEvent::Type FinishClosingProjectEventType = registerType();
QEvent::Type StartImportingProjectEventType = registerType();
QEvent::Type FinishImportingProjectEventType = registerType();
QEvent::Type StartExportingProjectEventType = registerType();
QEvent::Type FinishExportingProjectEventType = registerType();
