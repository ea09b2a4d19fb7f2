#pragma once

#include <memory>

class AcceleratedAssociationTool;
class AddFixtureProxyModel;
class ArrayToolPropertyModel;
class AssociationTool;
class CanvasActiveArea;
class CanvasNavigatorScene;
class CanvasScene;
class EditTopologyTool;
class FixturePainter;
class FixtureTopologyCorrectionsTool;
class GraviskTool;
class HalcyteAppEngine;
class HighlightTool;
class LogFilterModel;
class PanelOsdController;
class PlatformContext;
class PresetTool;
class PropertyWidgetList;
class StateMachine;
class UndoStack;
class VideoFrameEyeDropper;

namespace Solvenor {
class SupportTracker;
namespace Models {
class AvailableProfiles;
class ProfiledTypes;
} // namespace Models
} // namespace Solvenor

// The engine's user-interface core: the editing tools, the canvas scenes,
// the undo stack and the state machine. Owned by the engine, which others
// reach it through; the members are public and any of the parts that other
// subsystems make may be absent (null) until those subsystems fill their
// slots. The undo stack and the state machine are always made. GUI thread
// only.
class ProcessorUiCore
{
public:
    ProcessorUiCore();
    ~ProcessorUiCore();
    ProcessorUiCore(ProcessorUiCore const&) = delete;
    ProcessorUiCore& operator=(ProcessorUiCore const&) = delete;

    // Makes the parts in dependency order: the undo stack before the state
    // machine, the state machine before every tool that takes it.
    void initialise(HalcyteAppEngine& engine);
    void setPlatformConfiguration(std::shared_ptr<PlatformContext> const& configuration);
    void onProjectOpened(HalcyteAppEngine& engine);
    void onProjectClosed();
    void retranslate();

    std::unique_ptr<PanelOsdController> panelOsdController;
    std::unique_ptr<ArrayToolPropertyModel> arrayToolPropertyModel;
    std::unique_ptr<AssociationTool> associationTool;
    std::unique_ptr<AcceleratedAssociationTool> acceleratedAssociationTool;
    std::unique_ptr<AddFixtureProxyModel> addFixtureProxyModel;
    std::unique_ptr<CanvasActiveArea> canvasActiveArea;
    std::unique_ptr<CanvasNavigatorScene> canvasNavigatorScene;
    std::unique_ptr<CanvasScene> canvasScene;
    std::unique_ptr<GraviskTool> graviskTool;
    std::unique_ptr<EditTopologyTool> editTopologyTool;
    std::unique_ptr<FixturePainter> fixturePainter;
    std::unique_ptr<FixtureTopologyCorrectionsTool> fixtureTopologyCorrectionsTool;
    std::unique_ptr<HighlightTool> highlightTool;
    std::unique_ptr<LogFilterModel> logFilterModel;
    std::unique_ptr<PresetTool> presetTool;
    std::unique_ptr<PropertyWidgetList> propertyWidgetList;
    // Present only while a project is open.
    std::unique_ptr<Solvenor::Models::ProfiledTypes> profiledTypes;
    std::unique_ptr<Solvenor::Models::AvailableProfiles> availableProfiles;
    std::unique_ptr<Solvenor::SupportTracker> supportTracker;
    std::unique_ptr<StateMachine> stateMachine;
    std::unique_ptr<UndoStack> undoStack;
    std::unique_ptr<VideoFrameEyeDropper> videoFrameEyeDropper;
};
