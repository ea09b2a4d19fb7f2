/*
 * Defines the program-wide pointers through which the user interface's actions are reached by
 * name. All start out null, and nothing here creates, connects or deletes an action, so a pointer
 * is usable once other code has assigned it. They are plain shared variables without locking, and
 * QAction objects belong to the GUI thread.
 */
#include "halcyte_actions.h"

namespace HalcyteActions {

// Null is a constant initialiser, so these are already null before any dynamic initialisation of
// globals runs; an early read finds null, not garbage. Being raw pointers, they do not reset
// themselves when the action they point to is destroyed, as a QPointer would.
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
QAction* enableSeamCorrection = nullptr;
QAction* enableModuleCms = nullptr;
QAction* blindMode = nullptr;

QAction* acceleratedAssociation = nullptr;

QAction* showSettings = nullptr;
QAction* showCrashReports = nullptr;
// Shares its name with the C library's exit(), so keep it qualified: a using-directive for this
// namespace can make a plain "exit" ambiguous.
QAction* exit = nullptr;
QAction* saveLog = nullptr;
// This and the next pointer have the type FeedbackAction, unlike the plain QAction pointers around
// them, so the type has to match wherever they are declared or assigned.
FeedbackAction* restoreFactorySettings = nullptr;
FeedbackAction* formatInternalStorage = nullptr;
// Inside a QObject member function the unqualified name finds QObject::disconnect first, so write
// HalcyteActions::disconnect there.
QAction* disconnect = nullptr;

QAction* showRedundancyErrors = nullptr;
QAction* showOnlinePanels = nullptr;
QAction* selectAll = nullptr;
QAction* manageLayers = nullptr;
QAction* canvasDisplayMode = nullptr;


QAction* saveProjectAs = nullptr;
QAction* saveProjectCopy = nullptr;
QAction* closeProject = nullptr;
QAction* toggleFullScreen = nullptr;

QAction* canvasEditMode = nullptr;
QAction* canvasRearEditMode = nullptr;
QAction* canvasHeatMapMode = nullptr;
QAction* endAddOfflineFixture = nullptr;
QAction* joinFixtures = nullptr;
QAction* selectPreviousRootNodePort = nullptr;
QAction* selectNextRootNodePort = nullptr;

QAction* correctAllTopology = nullptr;
QAction* correctAllAssociation = nullptr;
QAction* applyAllRootNodeCorrections = nullptr;
QAction* commitAssociation = nullptr;
QAction* discardAssociation = nullptr;
QAction* unwindAssociation = nullptr;
QAction* colouriseStrings = nullptr;
QAction* removeTopologyLink = nullptr;
QAction* reverseTopologyString = nullptr;

QAction* enterGraviskMode = nullptr;
QAction* exitGraviskMode = nullptr;

QAction* showPanelNetworkProperties = nullptr;
QAction* showLiveControlProperties = nullptr;
QAction* exportPanels = nullptr;
QAction* showFixtureLibrary = nullptr;
QAction* exportFrames = nullptr;
QAction* browseForFrame = nullptr;
QAction* captureFrame = nullptr;
QAction* reloadIncorrectPanelFirmware = nullptr;
QAction* getPanelProvenance = nullptr;
QAction* solvenorProfilesUpload = nullptr;
QAction* showAllPanels = nullptr;
QAction* showUsedPanels = nullptr;
QAction* showUnusedPanels = nullptr;

QAction* presetColourMask = nullptr;
QAction* presetPositionMask = nullptr;
QAction* presetVideoMask = nullptr;
QAction* presetGraviskMask = nullptr;

// A group and not an action: it is a separate object from canvasDisplayMode above, and setting one
// pointer does not set the other.
QActionGroup* canvasDisplayModeActionGroup = nullptr;

QAction* copy = nullptr;
QAction* paste = nullptr;
QAction* deleteSelection = nullptr;
QAction* reorientFixture = nullptr;
QAction* selectAllInString = nullptr;
QAction* selectFixturesByType = nullptr;
QAction* selectAllInGroup = nullptr;
QAction* correctAssociation = nullptr;
QAction* beaconPanel = nullptr;
QAction* changeFixtureType = nullptr;
QAction* configureRootNode = nullptr;
QAction* addSubfixturesToRootNode = nullptr;
QAction* reloadSelectedPanelFirmware = nullptr;
QAction* zoomToFit = nullptr;
QAction* zoomToSelection = nullptr;
QAction* zoomOneToOne = nullptr;
QAction* showMinimap = nullptr;
QAction* snapActiveArea = nullptr;
QAction* snapActiveAreaToSelection = nullptr;
QAction* colourReplaceSourceEyeDropper = nullptr;
QAction* colourReplaceTargetEyeDropper = nullptr;
QAction* resetViewport = nullptr;
QAction* resetActiveAreaToCanvas = nullptr;
QAction* resetActiveAreaToInput = nullptr;
// The three aspect ratio actions are independent pointers; nothing at this level makes them
// mutually exclusive.
QAction* freeActiveAreaAspectRatio = nullptr;
QAction* fourThreeActiveAreaAspectRatio = nullptr;
QAction* sixteenNineActiveAreaAspectRatio = nullptr;
QAction* showRootNodes = nullptr;
QAction* showTopology = nullptr;
QAction* showTopologyErrors = nullptr;
QAction* showGroupNames = nullptr;
QAction* showOnlineState = nullptr;
QAction* canvasEditsEnabled = nullptr;

QAction* highlightGraviskOutOfGamut = nullptr;
QAction* highlightGraviskOverbright = nullptr;
// The same holds for the three primary-on-change actions: checking one has no effect on the others
// through these variables.
QAction* graviskNoPrimaryOnChange = nullptr;
QAction* graviskMomentaryPrimaryOnChange = nullptr;
QAction* graviskStickyPrimaryOnChange = nullptr;
QAction* graviskWhite = nullptr;
QAction* graviskRed = nullptr;
QAction* graviskGreen = nullptr;
QAction* graviskBlue = nullptr;
QAction* graviskCyan = nullptr;
QAction* graviskMagenta = nullptr;
QAction* graviskYellow = nullptr;
QAction* graviskVideo = nullptr;
// Separate from the general copy and paste actions above, so enabling or disabling those leaves
// this pair as it is.
QAction* copyRootNodeConfiguration = nullptr;
QAction* pasteRootNodeConfiguration = nullptr;

} // namespace HalcyteActions
