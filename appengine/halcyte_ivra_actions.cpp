/*
 * Gives each action pointer declared in the header its one definition, starting at null, so code
 * that runs before the owner has created an action can test for it; no action is created or
 * deleted here.
 */
#include "halcyte_ivra_actions.h"

namespace HalcyteActions {

QAction* ivraFineControls = nullptr;
QAction* enableHideAdjustments = nullptr;
QAction* selectHorizontalSeams = nullptr;
QAction* selectVerticalSeams = nullptr;
QAction* selectAllSeams = nullptr;
QAction* selectAllEdgeSeams = nullptr;
QAction* selectHorizontalEdgeSeams = nullptr;
QAction* selectVerticalEdgeSeams = nullptr;
QAction* selectIvraModules = nullptr;
QAction* selectPanelMode = nullptr;
QAction* selectIvraWhite = nullptr;
QAction* selectIvraRed = nullptr;
QAction* selectIvraGreen = nullptr;
QAction* selectIvraBlue = nullptr;
QAction* selectIvraCyan = nullptr;
QAction* selectIvraMagenta = nullptr;
QAction* selectIvraYellow = nullptr;
QAction* resetSelectedSeams = nullptr;
QAction* resetSelectedModules = nullptr;

} // namespace HalcyteActions
