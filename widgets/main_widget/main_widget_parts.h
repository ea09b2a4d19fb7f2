#pragma once

#include <functional>
#include <memory>

class ArchiveCommand;
class CanvasTransformController;
class CanvasView;
class HalcyteAppEngine;
class KeyboardModifierMonitor;
class LogFilterModel;
class MainWidgetPanel;
class PresetDirectoryWidget;
class PresetHotKeys;
class QDialog;
class QObject;
class QWidget;

// The pieces of the main widget that other parts of the program supply: the
// widgets of the pipeline, the presets and the property editors, of fixture
// placement and the network topology, of dynamic calibration and on-screen
// colour adjustment, the canvas view with its navigator, temperature scale
// and zoom, the canvas properties, the log view and the export dialogs, and
// the command that applies a preset. Each
// is filled once at start-up, before the main widget is built; an empty slot,
// or one that makes nothing, leaves its piece out: a stack keeps an empty page
// in its place, an action that needs it does nothing. Panels are made with
// the given parent (the canvas-properties widget with none: the main widget
// owns it). GUI thread only.
struct MainWidgetParts
{
    using Panel = std::function<MainWidgetPanel*(HalcyteAppEngine& engine, QWidget* parent)>;
    using Widget = std::function<QWidget*(QWidget* parent)>;
    using Dialog = std::function<QDialog*(HalcyteAppEngine& engine, QWidget* parent)>;

    // The pipeline strip and the editors of the selection.
    Panel pipelineWidget;
    Panel pipelineTileGroupWidget;
    Panel propertyEditorsWidget;
    std::function<PresetDirectoryWidget*(HalcyteAppEngine& engine, PresetHotKeys& hotKeys,
                                         KeyboardModifierMonitor& monitor, QWidget* parent)>
        presetDirectoryWidget;

    // Fixture placement, discovered and online devices, the network topology.
    Panel addFixtureWidget;
    Panel fixturePainterWidget;
    Panel discoveredPanelsWidget;
    Panel onlinePanelsWidget;
    Panel networkTopologyWidget;

    // Dynamic calibration.
    Panel graviskTaskWidget;
    Panel graviskWidget;
    Panel graviskColourPropertiesWidget;
    Panel inputColourSpacePropertiesWidget;
    Panel outputColourSpacePropertiesWidget;
    std::function<QWidget*(bool offline, QWidget* parent)> graviskToolBar;

    // On-screen colour adjustment.
    Panel ivraModeAdjustmentWidget;
    Widget ivraModeToolBarWidget;

    // The canvas.
    std::function<CanvasView*(HalcyteAppEngine& engine, QWidget* parent)> canvasView;
    std::function<std::unique_ptr<QWidget>()> canvasNavigator;
    Widget canvasTemperatureScale;
    std::function<CanvasTransformController*(QObject* parent)> canvasTransformController;
    Panel canvasPropertiesWidget;

    // The table of the engine's filtered log (remote client).
    std::function<QWidget*(LogFilterModel& model, QWidget* parent)> logView;

    // Modal dialogs run by the export actions and deleted when they close.
    Dialog exportDeviceLayoutDialog;
    Dialog exportCanvasImageDialog;

    // The command that applies the preset of that number.
    std::function<std::unique_ptr<ArchiveCommand>(double presetNumber)> applyPresetCommand;

    // The process's slots.
    static MainWidgetParts& get();
};
