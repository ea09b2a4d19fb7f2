#pragma once

class FeedbackAction;
class QAction;
class QActionGroup;

// The process-wide actions, one per global command. Each is created by the
// part that owns its behaviour and placed in menus and tool bars by others;
// a pointer is null until its owner has created the action, and its owner
// sets it back to null when the action goes. GUI thread only.
namespace HalcyteActions {

// Owned by the undo stack.
extern QAction* undo;
extern QAction* redo;

// Owned by the preferences; each mirrors a canvas preference.
extern QAction* canvasShowGrid;
extern QAction* canvasSnapToGrid;
extern QAction* canvasSnapToFixtures;

// Owned by the state machine.
extern QAction* addFixtureFromLibrary;
extern QAction* addFixtureFromNetwork;
extern QAction* addFixtureFromNetworkBlind;
extern QAction* endAddOnlineFixture;
extern QAction* editTopology;
extern QAction* endEditTopology;
extern QAction* recordPreset;

// Owned by the application object: on-screen colour adjustment; the state
// machine keeps its enabled state.
extern QAction* ivraMode;
// Owned by the on-screen colour adjustment tool, which creates them with
// its texts: checkable switches of seam correction and of the modules'
// colour management. The global colour panel places them on its check
// boxes when they exist.
extern QAction* enableSeamCorrection;
extern QAction* enableModuleCms;
// Owned by the highlight tool: placing discovered devices without
// highlighting them.
extern QAction* blindMode;

// The engine's user-interface core: its accelerated association tool.
extern QAction* acceleratedAssociation;

// Owned by the main window: opens the settings pages, and the crash
// reports among them.
extern QAction* showSettings;
extern QAction* showCrashReports;
// Owned by the application object: ends the program, and saves the log.
extern QAction* exit;
extern QAction* saveLog;
// Owned by the application object: the processor maintenance requests,
// whose state the settings pages follow.
extern FeedbackAction* restoreFactorySettings;
extern FeedbackAction* formatInternalStorage;
// Owned by the application object: the colour-uniformity profile upload.
extern QAction* solvenorProfilesUpload;
// Owned by the remote client: ends the processor connection.
extern QAction* disconnect;

// Owned by the main widget.
extern QAction* showRedundancyErrors;
extern QAction* showOnlinePanels;
extern QAction* selectAll;
extern QAction* manageLayers;
extern QAction* canvasDisplayMode;

// Owned by the application object and the main window: the project's file
// operations and the full-screen switch.
extern QAction* saveProjectAs;
extern QAction* saveProjectCopy;
extern QAction* closeProject;
extern QAction* toggleFullScreen;

// Owned by the canvas view and its tools.
extern QAction* canvasEditMode;
extern QAction* canvasRearEditMode;
extern QAction* canvasHeatMapMode;
extern QAction* endAddOfflineFixture;
extern QAction* joinFixtures;
extern QAction* selectPreviousRootNodePort;
extern QAction* selectNextRootNodePort;

// Owned by the association and topology tools.
extern QAction* correctAllTopology;
extern QAction* correctAllAssociation;
extern QAction* applyAllRootNodeCorrections;
extern QAction* commitAssociation;
extern QAction* discardAssociation;
extern QAction* unwindAssociation;
extern QAction* colouriseStrings;
extern QAction* removeTopologyLink;
extern QAction* reverseTopologyString;

// Owned by dynamic calibration.
extern QAction* enterGraviskMode;
extern QAction* exitGraviskMode;

// Owned by the property widget list: brings up the network panel.
extern QAction* showPanelNetworkProperties;
// Owned by the panel panels and the online devices.
extern QAction* exportPanels;
extern QAction* showFixtureLibrary;
extern QAction* reloadIncorrectPanelFirmware;
extern QAction* getPanelProvenance;
extern QAction* showAllPanels;
extern QAction* showUsedPanels;
extern QAction* showUnusedPanels;

// Owned by the video-frame eye dropper: checkable; while one is on, a click
// on the video frame picks the colour-replace source or target colour.
extern QAction* colourReplaceSourceEyeDropper;
extern QAction* colourReplaceTargetEyeDropper;

// Owned by the preset tool: the viewport and active-area resets.
extern QAction* resetViewport;
extern QAction* resetActiveAreaToCanvas;
extern QAction* resetActiveAreaToInput;
// Owned by the preset tool: checkable, the one matching the edit preset's
// active-area aspect-ratio lock is checked; triggering one sets that lock.
extern QAction* freeActiveAreaAspectRatio;
extern QAction* fourThreeActiveAreaAspectRatio;
extern QAction* sixteenNineActiveAreaAspectRatio;
// Owned by the property widget list: brings up the live-control panel.
extern QAction* showLiveControlProperties;
// Owned by the frame store model of the current platform configuration:
// export every stored frame, browse for images to add, capture a video
// snapshot. The application object sets them with each configuration.
extern QAction* exportFrames;
extern QAction* browseForFrame;
extern QAction* captureFrame;

// Owned by the preset panels: the masks of a recorded preset.
extern QAction* presetColourMask;
extern QAction* presetPositionMask;
extern QAction* presetVideoMask;
extern QAction* presetGraviskMask;

// Owned by the canvas view: the exclusive group of the canvas display modes,
// which the main widget shows as one button.
extern QActionGroup* canvasDisplayModeActionGroup;

// Placed in the canvas context menus; each is created by the part that owns
// its command (the clipboard, the canvas view and scene, the editing tools,
// the main widget) and stays null, and out of the menus, until then.
extern QAction* copy;
extern QAction* paste;
extern QAction* deleteSelection;
extern QAction* reorientFixture;
extern QAction* selectAllInString;
extern QAction* selectFixturesByType;
extern QAction* selectAllInGroup;
extern QAction* correctAssociation;
extern QAction* beaconPanel;
extern QAction* changeFixtureType;
extern QAction* configureRootNode;
extern QAction* addSubfixturesToRootNode;
extern QAction* reloadSelectedPanelFirmware;
extern QAction* zoomToFit;
extern QAction* zoomToSelection;
extern QAction* zoomOneToOne;
extern QAction* showMinimap;
extern QAction* snapActiveArea;
extern QAction* snapActiveAreaToSelection;
extern QAction* showRootNodes;
extern QAction* showTopology;
extern QAction* showTopologyErrors;
extern QAction* showGroupNames;
extern QAction* showOnlineState;
extern QAction* canvasEditsEnabled;

// Owned by dynamic calibration: the highlighting options, what the output
// shows while a target is dragged, and the output colours.
extern QAction* highlightGraviskOutOfGamut;
extern QAction* highlightGraviskOverbright;
extern QAction* graviskNoPrimaryOnChange;
extern QAction* graviskMomentaryPrimaryOnChange;
extern QAction* graviskStickyPrimaryOnChange;
extern QAction* graviskWhite;
extern QAction* graviskRed;
extern QAction* graviskGreen;
extern QAction* graviskBlue;
extern QAction* graviskCyan;
extern QAction* graviskMagenta;
extern QAction* graviskYellow;
extern QAction* graviskVideo;
// Owned by the dynamic-calibration chart: its zoom, the focus on the points
// of one colour, and which gamuts it draws.
extern QAction* zoomInGravisk;
extern QAction* zoomOutGravisk;
extern QAction* zoomToFitGravisk;
extern QAction* zoomRedGravisk;
extern QAction* zoomGreenGravisk;
extern QAction* zoomBlueGravisk;
extern QAction* zoomWhiteGravisk;
extern QAction* toggleStandardGraviskGamuts;
extern QAction* showNoGraviskGamuts;
extern QAction* showSelectedGraviskGamuts;
extern QAction* showAllGraviskGamuts;
// Owned by the network topology panels: copy the configuration of the one
// selected root node and paste it onto the selected root nodes of its type.
// The device property model drives them while a project is open.
extern QAction* copyRootNodeConfiguration;
extern QAction* pasteRootNodeConfiguration;

} // namespace HalcyteActions
