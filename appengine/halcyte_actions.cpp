#include "halcyte_actions.h"

namespace HalcyteActions {

QAction* undo = nullptr;
QAction* redo = nullptr;

QAction* canvasShowGrid = nullptr;
QAction* canvasSnapToGrid = nullptr;
QAction* canvasSnapToFixtures = nullptr;

} // namespace HalcyteActions
