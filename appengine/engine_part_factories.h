#pragma once

#include <QFuture>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class AcceleratedAssociationTool;
class AddFixtureProxyModel;
class ArrayToolPropertyModel;
class AssociationTool;
class CanvasActiveArea;
class CanvasNavigatorScene;
class CanvasScene;
class EditTopologyTool;
class FixturePainter;
class FixtureTopology;
class FixtureTopologyCorrectionsTool;
class GraviskTool;
class HalcyteAppEngine;
class HalcyteSessionDatabase;
class HighlightTool;
class LogFilterModel;
class LogModel;
class NetworkLoadCalculator;
class NotificationsSettings;
class PanelOsdController;
class PanelTopology;
class PresetEditor;
class PresetTool;
class ProcessorStatus;
class PropertyWidgetList;
class RedundancyErrorMonitor;
class VideoFrameEyeDropper;

namespace Solvenor {
class SupportTracker;
namespace Models {
class AvailableProfiles;
class ProfiledTypes;
} // namespace Models
} // namespace Solvenor

// Makes one part of the engine, reading the parts made before it from the
// engine (and its user-interface core) it is given. Runs on the GUI thread.
template <class Part>
using EnginePartFactory = std::function<std::unique_ptr<Part>(HalcyteAppEngine& engine)>;

// The slots through which the engine and its user-interface core make their
// parts, one per part, in the order they are made. Each subsystem fills the
// slots of its own parts at start-up; an empty slot leaves its part absent,
// and whoever would call that part skips it.
struct EnginePartFactories
{
    EnginePartFactory<LogModel> logModel;
    EnginePartFactory<NetworkLoadCalculator> networkLoadCalculator;
    EnginePartFactory<PanelTopology> panelTopology;
    EnginePartFactory<FixtureTopology> fixtureTopology;
    EnginePartFactory<PresetEditor> presetEditor;
    EnginePartFactory<NotificationsSettings> notificationsSettings;
    EnginePartFactory<RedundancyErrorMonitor> redundancyErrorMonitor;
    std::function<std::unique_ptr<HalcyteSessionDatabase>(std::optional<QUuid> sessionId)> sessionDatabase;
    std::function<std::unique_ptr<ProcessorStatus>()> processorStatus;

    // The user-interface core's parts; the core is installed in the engine
    // before they are made.
    EnginePartFactory<PanelOsdController> panelOsdController;
    EnginePartFactory<LogFilterModel> logFilterModel;
    EnginePartFactory<AcceleratedAssociationTool> acceleratedAssociationTool;
    EnginePartFactory<PropertyWidgetList> propertyWidgetList;
    EnginePartFactory<PresetTool> presetTool;
    EnginePartFactory<Solvenor::SupportTracker> supportTracker;
    EnginePartFactory<GraviskTool> graviskTool;
    EnginePartFactory<EditTopologyTool> editTopologyTool;
    EnginePartFactory<FixtureTopologyCorrectionsTool> fixtureTopologyCorrectionsTool;
    EnginePartFactory<HighlightTool> highlightTool;
    EnginePartFactory<ArrayToolPropertyModel> arrayToolPropertyModel;
    EnginePartFactory<AssociationTool> associationTool;
    EnginePartFactory<FixturePainter> fixturePainter;
    EnginePartFactory<AddFixtureProxyModel> addFixtureProxyModel;
    EnginePartFactory<CanvasActiveArea> canvasActiveArea;
    EnginePartFactory<VideoFrameEyeDropper> videoFrameEyeDropper;
    EnginePartFactory<CanvasScene> canvasScene;
    EnginePartFactory<CanvasNavigatorScene> canvasNavigatorScene;
    // Made when a project opens, over the engine's fixture library.
    EnginePartFactory<Solvenor::Models::ProfiledTypes> profiledTypes;
    EnginePartFactory<Solvenor::Models::AvailableProfiles> availableProfiles;
};
