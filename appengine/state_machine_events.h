#pragma once

#include <QEvent>

// The custom event types of the application's modes. Each is registered with
// Qt once, at program start, in the order below (Qt picks the ids, none is
// fixed). All but ViewAutoScrollEventType are posted, as plain QEvents, to
// the state machine; the canvas view sends that one to the canvas scene.
extern QEvent::Type ViewAutoScrollEventType;
extern QEvent::Type WaitForConnectResponseEventType;
extern QEvent::Type StopWaitingForPendingConnectEventType;
extern QEvent::Type StopWaitingForRemoteDisconnectEventType;
extern QEvent::Type StopWaitingForConnectResponseEventType;
extern QEvent::Type WaitForProjectEventType;
extern QEvent::Type StopWaitingForProjectEventType;
extern QEvent::Type StartSyncingEventType;
extern QEvent::Type StopSyncingEventType;
extern QEvent::Type WaitForPendingConnectEventType;
extern QEvent::Type WaitForRemoteDisconnectEventType;
extern QEvent::Type EnterIdleModeEventType;
extern QEvent::Type EnterAddOfflineFixtureModeEventType;
extern QEvent::Type EnterAddOnlineFixtureModeEventType;
extern QEvent::Type ExitAddOnlineFixtureModeEventType;
extern QEvent::Type EnterAssociateFixtureModeEventType;
extern QEvent::Type EnterEditTopologyModeEventType;
extern QEvent::Type ExitEditTopologyModeEventType;
extern QEvent::Type EnterIvraModeEventType;
extern QEvent::Type ExitIvraModeEventType;
extern QEvent::Type EnterColourPickerEventType;
extern QEvent::Type ExitColourPickerEventType;
extern QEvent::Type EnterRecordPresetEventType;
extern QEvent::Type ExitRecordPresetEventType;
extern QEvent::Type EnterGraviskModeEventType;
extern QEvent::Type ExitGraviskModeEventType;
extern QEvent::Type StartDrawingArrayEventType;
extern QEvent::Type StartDrawingGridArrayEventType;
extern QEvent::Type EndDrawingArrayEventType;
extern QEvent::Type EnterDrawingGridArrayEventType;
extern QEvent::Type EnterDrawingCircleArrayEventType;
extern QEvent::Type EnterDrawingRadialArrayEventType;
extern QEvent::Type StartSavingProjectEventType;
extern QEvent::Type FinishSavingProjectEventType;
extern QEvent::Type StartClosingProjectEventType;
extern QEvent::Type FinishClosingProjectEventType;
extern QEvent::Type StartImportingProjectEventType;
extern QEvent::Type FinishImportingProjectEventType;
extern QEvent::Type StartExportingProjectEventType;
extern QEvent::Type FinishExportingProjectEventType;
