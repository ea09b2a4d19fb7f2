#include "halcyte_actions.h"

namespace HalcyteActions {

QAction* undo = nullptr;
QAction* redo = nullptr;

QAction* canvasShowGrid = nullptr;
QAction* canvasSnapToGrid = nullptr;
QAction* canvasSnapToFixtures = nullptr;

QAction* addFixtureFromLibrary = nullptr;
QAction* addFixtureFromNetwork = nullptr;
QAction* addFixtureFromNetworkBlind = nullptr;
QAction* endAddOnlineFixture = nullptr;
QAction* editTopology = nullptr;
QAction* endEditTopology = nullptr;
QAction* recordPreset = nullptr;

QAction* ivraMode = nullptr;
QAction* blindMode = nullptr;

QAction* acceleratedAssociation = nullptr;

QAction* showSettings = nullptr;
QAction* exit = nullptr;
QAction* saveLog = nullptr;
QAction* disconnect = nullptr;

} // namespace HalcyteActions
