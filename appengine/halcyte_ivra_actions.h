#pragma once

class QAction;

// The on-screen colour adjustment tool's further global actions, beside
// those in halcyte_actions.h: its switches, the exclusive selection modes
// and test colours, and the resets of the selected seams or modules. Each
// is null until the tool has created it; the tool sets them back to null
// when it goes. GUI thread only.
namespace HalcyteActions {

extern QAction* ivraFineControls;
extern QAction* enableHideAdjustments;
extern QAction* selectHorizontalSeams;
extern QAction* selectVerticalSeams;
extern QAction* selectAllSeams;
extern QAction* selectAllEdgeSeams;
extern QAction* selectHorizontalEdgeSeams;
extern QAction* selectVerticalEdgeSeams;
extern QAction* selectIvraModules;
extern QAction* selectPanelMode;
extern QAction* selectIvraWhite;
extern QAction* selectIvraRed;
extern QAction* selectIvraGreen;
extern QAction* selectIvraBlue;
extern QAction* selectIvraCyan;
extern QAction* selectIvraMagenta;
extern QAction* selectIvraYellow;
extern QAction* resetSelectedSeams;
extern QAction* resetSelectedModules;

} // namespace HalcyteActions
