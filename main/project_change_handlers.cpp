// The handlers of the change dispatch: each forwards one committed change of
// the project database, in a fixed order, to the parts that follow it. Typed
// changes are built once per handler and shared by its receivers.

#include "project_change_dispatch.h"

#include "selection_operations.h"
#include "video_snapshot_uses.h"

#include "fixture_connection_event.h"
#include "management_app.h"

#include <appengine/run_on_main_event.h>
#include <appengine/action_manager.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/layer_cache/layer_cache.h>
#include <appengine/parts/add_fixture_proxy_model.h>
#include <appengine/parts/available_profiles.h>
#include <appengine/parts/canvas_active_area.h>
#include <appengine/parts/canvas_navigator_scene.h>
#include <appengine/parts/canvas_scene.h>
#include <appengine/parts/fixture_painter.h>
#include <appengine/parts/fixture_topology_corrections_tool.h>
#include <appengine/parts/gravisk_tool.h>
#include <appengine/parts/group_model.h>
#include <appengine/parts/highlight_tool.h>
#include <appengine/parts/ivra_mode_cache.h>
#include <appengine/parts/ivra_mode_tool.h>
#include <models/presets/preset_editor.h>
#include <appengine/parts/profiled_types.h>
#include <appengine/parts/support_tracker.h>
#include <appengine/parts/video_frame_eye_dropper.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>
#include <archive/array_change.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <commands/live_control_tracker.h>
#include <fixture_library/disk_fixture_library.h>
#include <gorvik_core/bitvector.h>
#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/colour_processing/colour_lut_data.h>
#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/ivra/ivra_items.h>
#include <halcyte_objects/ivra/ivra_mode_data.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/solvenor/cached_profile.h>
#include <halcyte_objects/video/video_input_key.h>
#include <halcyte_objects/video/video_snapshot_state.h>
#include <halcyte_objects/video/video_timing_state.h>
#include <platform_configurations/platform_configuration.h>
#include <appengine/topology/fixture_topology.h>
#include <appengine/topology/network_load_calculator.h>
#include <appengine/topology/panel_topology.h>
#include <appengine/topology/redundancy_error_monitor.h>
#include <models/canvas/geometry/geometry_cache.h>
#include <widgets/main_window/main_window.h>

#include <QCoreApplication>

#include <cmath>
#include <set>

namespace {

// The pixel pitch the canvas draws with: the stored one only while pixel
// interpolation is on. Not a number without properties.
double managementAppHandlersEffectivePitch(Archive::PointerBase const& object)
{
    Archive::ConstObjectPtr<CanvasProperties> const properties = object;
    if (!properties)
        return std::nan("");
    // With interpolation off, changing the stored pitch from 2.5 to 3.9 gives 1.0 both times.
    // Switching interpolation on with 2.5 stored moves the result from 1.0 to 2.5.
    return properties->interpolated ? properties->pixelPitch : 1.0;
}

// The video input whose timing decides whether the processor has input timing.
constexpr VideoInputKey managementAppHandlersTimingInput{VideoInputType::Internal, 1};
// Compared exactly with what frameRate() returns. That is reliable because -1.0 has an exact
// floating-point representation.
constexpr double managementAppHandlersNoFrameRate = -1.0;

// A configured fixture counts as changed when its class, its panel or the
// panel's place changed; a new frame rate alone is no change.
bool managementAppHandlersSamePlace(ConfiguredFixtures::FixtureData const& a, ConfiguredFixtures::FixtureData const& b)
{
    // Serves as the equality test when two lists of configured fixtures are compared in
    // onConfiguredFixturesChange(). A field left out here can change without any receiver of the
    // computed differences hearing of it.
    return a.fixtureClass == b.fixtureClass && a.panelId == b.panelId && a.interface == b.interface;
}

} // namespace

// A part of the engine's user-interface core; null while it or the core is absent.
#define QV_UI_PART(member) (m_app.engine().processorUiCore ? m_app.engine().processorUiCore->member.get() : nullptr)
// Looks only at the two objects in the signal, so it gives the same answer before and after the
// parts have taken the change. onCanvasPropertiesChange() relies on that to ask before it forwards
// anything.
bool ProjectChangeDispatch::canvasPixelPitchChanges(Archive::ObjectChangeSignal const& signal)
{
    // A pitch that is not a number compares unequal, so it counts as changed.
    return !(managementAppHandlersEffectivePitch(signal.oldObject)
             == managementAppHandlersEffectivePitch(signal.newObject));
}

// Both receivers are used without an existence test, so they have to be there whenever a control
// change is dispatched.
void ProjectChangeDispatch::onControlArrayChange(Archive::ArrayChangeSignal const& signal)
{
    LiveControlTracker::get().onControlArrayChange(signal);
    GeometryCache::get()->onControlArrayChange(signal);
}

// Passes one typed change along a fixed chain: selection and actions first, then the caches, the
// topology parts, the painter and scenes, and the platform configuration last. Parts that are
// absent are skipped without stopping the chain.
void ProjectChangeDispatch::onFixtureArrayChange(Archive::ArrayChangeSignal const& signal)
{
    // Built from the signal once and lent to each receiver by reference, which spares every part
    // its own conversion.
    Archive::ArrayChange<Fixture> const change(signal);
    if (HalcyteSelectionManager* const selection = HalcyteSelectionManager::get()) {
        // The manager takes the change before it is asked what is selected, so the group cached
        // next belongs to the selection as it stands after the change.
        selection->onFixtureArrayChange(change);
        if (selection->isSelected(Halcyte::FIXTURE_ARRAY_ID, HalcyteSelectionManager::noId))
            m_app.selectionOperations().cacheGroupOf(selection->getSelection(Halcyte::FIXTURE_ARRAY_ID));
    }
    // Comes after the selection update, so actions are judged against the new selection. It also
    // runs when there is no selection manager.
    m_app.validateActions();
    // Existence is asked separately here, before get() is called at all; the other optional
    // receivers are tested by their pointer.
    if (LayerCache::exists())
        LayerCache::get()->onFixtureArrayChange(change);
    // The geometry cache hears of the change before the painter and the scenes below. Moving it
    // behind them would let them react while the cache had yet to be told.
    GeometryCache::get()->onFixtureArrayChange(change);
    if (auto* const part = m_app.engine().networkLoadCalculator.get())
        part->onFixtureArrayChange(change);
    if (auto* const part = m_app.engine().fixtureTopology.get())
        part->onFixtureArrayChange(change);
    if (auto* const part = QV_UI_PART(fixtureTopologyCorrectionsTool))
        part->onFixtureArrayChange(change);
    if (auto* const part = QV_UI_PART(fixturePainter))
        part->onFixtureArrayChange(change);
    if (auto* const part = QV_UI_PART(canvasScene))
        part->onFixtureArrayChange(change);
    if (auto* const part = QV_UI_PART(canvasNavigatorScene))
        part->onFixtureArrayChange(change);
    if (auto* const part = QV_UI_PART(supportTracker))
        part->onFixtureArrayChange(change);
    // The configuration can be absent; the parts above have then still been served.
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onFixtureArrayChange(change);
}

// The receivers get the untyped signal, so no typed change is built. The action manager is used
// without a test and must exist; the group model and the later parts may be missing.
void ProjectChangeDispatch::onGroupArrayChange(Archive::ArrayChangeSignal const& signal)
{
    ActionManager::get()->onGroupArrayChange(signal);
    if (GroupModel* const model = GroupModel::get())
        model->onGroupArrayChange(signal);
    if (auto* const part = m_app.engine().presetEditor.get())
        part->onGroupArrayChange(signal);
    if (auto* const part = QV_UI_PART(canvasScene))
        part->onGroupArrayChange(signal);
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onGroupArrayChange(signal);
}

// Both caches are told before the two scenes, the same order as for fixture changes.
void ProjectChangeDispatch::onLayerArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (LayerCache::exists())
        LayerCache::get()->onLayerArrayChange(signal);
    GeometryCache::get()->onLayerArrayChange(signal);
    if (auto* const part = QV_UI_PART(canvasScene))
        part->onLayerArrayChange(signal);
    if (auto* const part = QV_UI_PART(canvasNavigatorScene))
        part->onLayerArrayChange(signal);
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onLayerArrayChange(signal);
}

void ProjectChangeDispatch::onOutputColorimetryArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onOutputColorimetryArrayChange(signal);
}

// The test comes first so that the typed change is not built when there is no cache to receive it.
// No other part is told of these items from here.
void ProjectChangeDispatch::onIvraItemsArrayChange(Archive::ArrayChangeSignal const& signal)
{
    IvraModeCache* const cache = IvraModeCache::get();
    if (!cache)
        return;
    cache->onIvraItemsArrayChange(Archive::ArrayChange<IvraItems>(signal));
}

// The window hears of a preset change only after the platform configuration has handled it.
void ProjectChangeDispatch::onPresetArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onPresetArrayChange(signal);
    if (MainWindow* const window = MainWindow::get())
        window->onPresetArrayChange(signal);
}

// The preset editor comes before the active area and the configuration; each is optional and
// independent of the others.
void ProjectChangeDispatch::onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (auto* const part = m_app.engine().presetEditor.get())
        part->onVideoInputStateArrayChange(signal);
    if (auto* const part = QV_UI_PART(canvasActiveArea))
        part->onVideoInputStateArrayChange(signal);
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onVideoInputStateArrayChange(signal);
}

void ProjectChangeDispatch::onFixtureTemplateStateArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onFixtureTemplateStateArrayChange(signal);
}

void ProjectChangeDispatch::onColourLutDataArrayChange(Archive::ArrayChangeSignal const& signal)
{
    // The typed change is a temporary that lives until the end of this call, and it is built only
    // when there is a configuration to take it.
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onColourLutDataArrayChange(Archive::ArrayChange<ColourLutData>(signal));
}

// Both receivers are looked up before the change is converted, so the conversion is skipped when
// neither exists. One of them alone is enough to go on.
void ProjectChangeDispatch::onSolvenorProfileArrayChange(Archive::ArrayChangeSignal const& signal)
{
    auto* const profiledTypes = QV_UI_PART(profiledTypes);
    auto* const availableProfiles = QV_UI_PART(availableProfiles);
    if (!profiledTypes && !availableProfiles)
        return;
    Archive::ArrayChange<Solvenor::CachedProfile> const change(signal);
    if (profiledTypes)
        profiledTypes->onProfileArrayChange(change);
    if (availableProfiles)
        availableProfiles->onProfileArrayChange(change);
}

void ProjectChangeDispatch::onFrameStoreArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onFrameStoreArrayChange(signal);
}

void ProjectChangeDispatch::onSpectralPreviewParamArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onSpectralPreviewParamArrayChange(signal);
}

// The disk library is served last. The engine's library may be of another kind or absent; the
// dynamic_cast yields null in both cases and the project's templates are then not passed on.
void ProjectChangeDispatch::onFixtureTemplateArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (auto* const part = QV_UI_PART(addFixtureProxyModel))
        part->onFixtureTemplateArrayChange(signal);
    if (auto* const part = m_app.engine().networkLoadCalculator.get())
        part->onFixtureTemplateArrayChange(signal);
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onFixtureTemplateArrayChange(signal);
    // Offline editing: the project's templates are the disk library's
    // project pack.
    if (auto* const library = dynamic_cast<DiskFixtureLibrary*>(m_app.engine().fixtureLibrary))
        library->onFixtureTemplateArrayChange(Archive::ArrayChange<FixtureTemplate>(signal));
}

// Follows the pattern of fixture changes: one typed change, the selection manager first, the
// topology before the tools and the scene, the platform configuration last.
void ProjectChangeDispatch::onPanelArrayChange(Archive::ArrayChangeSignal const& signal)
{
    Archive::ArrayChange<Panel> const change(signal);
    if (HalcyteSelectionManager* const selection = HalcyteSelectionManager::get())
        selection->onPanelArrayChange(change);
    if (auto* const part = m_app.engine().panelTopology.get())
        part->onPanelArrayChange(change);
    if (auto* const part = QV_UI_PART(supportTracker))
        part->onPanelArrayChange(change);
    if (auto* const part = QV_UI_PART(highlightTool))
        part->onPanelArrayChange(change);
    if (auto* const part = QV_UI_PART(canvasScene))
        part->onPanelArrayChange(change);
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onPanelArrayChange(change);
}

// The configuration comes before the scene here, the reverse of the order used for panels and
// layers.
void ProjectChangeDispatch::onCanvasBackgroundChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onCanvasBackgroundChange(signal);
    if (auto* const part = QV_UI_PART(canvasScene))
        part->onCanvasBackgroundChange(signal);
}

// Brackets the change for the main window: it is warned before any part has the new properties,
// and told of them after all the others. The parts in between move from the old pixel pitch to the
// new one, so the warning is the window's last chance to act while they still hold the old one.
void ProjectChangeDispatch::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    // Fetched once, so that the warning and the closing notification go to the same window.
    MainWindow* const window = MainWindow::get();
    // The pitch is compared only when there is a window to warn. A change of other canvas
    // properties skips the warning but still reaches the window at the end.
    if (window && canvasPixelPitchChanges(signal))
        window->onCanvasPixelPitchAboutToChange();
    if (auto* const part = QV_UI_PART(addFixtureProxyModel))
        part->onCanvasPropertiesChange(signal);
    if (auto* const part = m_app.engine().networkLoadCalculator.get())
        part->onCanvasPropertiesChange(signal);
    // Told before the painter, the active area and the scenes, so that these follow a cache that
    // already has the new properties.
    GeometryCache::get()->onCanvasPropertiesChange(signal);
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onCanvasPropertiesChange(signal);
    if (auto* const part = QV_UI_PART(fixturePainter))
        part->onCanvasPropertiesChange(signal);
    if (auto* const part = QV_UI_PART(canvasActiveArea))
        part->onCanvasPropertiesChange(signal);
    if (auto* const part = QV_UI_PART(canvasScene))
        part->onCanvasPropertiesChange(signal);
    if (auto* const part = QV_UI_PART(canvasNavigatorScene))
        part->onCanvasPropertiesChange(signal);
    // Called for every change of the canvas properties, whether or not the warning above was
    // given.
    if (window)
        window->onCanvasPropertiesChange(signal);
}

// This handler and those that follow it, up to onSpectralPreviewUiParamsChange(), have the
// platform configuration as their single receiver. Without one the change is dropped; nothing is
// kept for a configuration created later.
void ProjectChangeDispatch::onFallbackFrameChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onFallbackFrameChange(signal);
}

void ProjectChangeDispatch::onQuibConfigurationChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onQuibConfigurationChange(signal);
}

void ProjectChangeDispatch::onTestPatternPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onTestPatternPropertiesChange(signal);
}

void ProjectChangeDispatch::onFrameStoreDirectoryChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onFrameStoreDirectoryChange(signal);
}

void ProjectChangeDispatch::onLiveControlStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onLiveControlStateChange(signal);
}

// The object table binds this handler to panelProgressTag, so it is changes of that object that
// arrive here under the name of block progress.
void ProjectChangeDispatch::onBlockProgressChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onBlockProgressChange(signal);
}

void ProjectChangeDispatch::onStackingCommsStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onStackingCommsStateChange(signal);
}

void ProjectChangeDispatch::onPanelOutputStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onPanelOutputStateChange(signal);
}

void ProjectChangeDispatch::onOutputColorimetryStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onOutputColorimetryStateChange(signal);
}

void ProjectChangeDispatch::onCameraStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onCameraStateChange(signal);
}

void ProjectChangeDispatch::onFixtureErrorsChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onFixtureErrorsChange(signal);
}

void ProjectChangeDispatch::onSpectralPreviewOutputChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onSpectralPreviewOutputChange(signal);
}

void ProjectChangeDispatch::onFailoverNetworkStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onFailoverNetworkStateChange(signal);
}

void ProjectChangeDispatch::onFailoverPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onFailoverPropertiesChange(signal);
}

void ProjectChangeDispatch::onIpControlProfileChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onIpControlProfileChange(signal);
}

void ProjectChangeDispatch::onStackingPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onStackingPropertiesChange(signal);
}

void ProjectChangeDispatch::onStackingMemberStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onStackingMemberStateChange(signal);
}

void ProjectChangeDispatch::onSpectralPreviewUiParamsChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onSpectralPreviewUiParamsChange(signal);
}

// The tracker and the geometry cache come first and must exist, as for control changes. The state
// machine, the active area and the scene follow, so they react when both have already taken the
// new profile.
void ProjectChangeDispatch::onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal)
{
    LiveControlTracker::get().onLiveControlProfileChange(signal);
    GeometryCache::get()->onLiveControlProfileChange(signal);
    if (auto* const part = m_app.engine().networkLoadCalculator.get())
        part->onLiveControlProfileChange(signal);
    if (auto* const part = QV_UI_PART(stateMachine))
        part->onLiveControlProfileChange(signal);
    if (auto* const part = QV_UI_PART(canvasActiveArea))
        part->onLiveControlProfileChange(signal);
    if (auto* const part = QV_UI_PART(canvasScene))
        part->onLiveControlProfileChange(signal);
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onLiveControlProfileChange(signal);
}

void ProjectChangeDispatch::onIvraAdjacentFixturesChange(Archive::ObjectChangeSignal const& signal)
{
    // Raised as a signal of the application object instead of calling parts directly. Who receives
    // it depends on the connections made to it; with none, the change has no effect here.
    emit m_app.ivraAdjacentFixturesChange(signal);
}

void ProjectChangeDispatch::onIvraModeStateChange(Archive::ObjectChangeSignal const&) {}

// The redundancy monitor is told first, then the configuration, and the window last, after both
// have taken the new network state.
void ProjectChangeDispatch::onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto* const part = m_app.engine().redundancyErrorMonitor.get())
        part->onPanelNetworkStateChange(signal);
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onPanelNetworkStateChange(signal);
    if (MainWindow* const window = MainWindow::get())
        window->onPanelNetworkStateChange(signal);
}

// The active area is told after the configuration, unlike in onVideoModeStateChange(), where it
// comes before.
void ProjectChangeDispatch::onVideoPipelineStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onVideoPipelineStateChange(signal);
    if (auto* const part = QV_UI_PART(canvasActiveArea))
        part->onVideoPipelineStateChange(signal);
}

// Reacts to the arrival of an image and passes it to the one use its type names. The eye dropper
// is served directly, the two storing uses through events that run after this handler has
// returned.
void ProjectChangeDispatch::onVideoSnapshotStateChange(Archive::ObjectChangeSignal const& signal)
{
    // Both states are needed to recognise an arrival. No image before and one after goes on; one
    // image replaced by another, an image cleared, or a change of other fields while the image
    // stays all end at the test below.
    Archive::ConstObjectPtr<VideoSnapshotState> const before = signal.oldObject;
    Archive::ConstObjectPtr<VideoSnapshotState> const after = signal.newObject;
    // Only the change that delivers a requested image: none before, one after.
    if (!after || after->image.isNull() || (before && !before->image.isNull()))
        return;
    switch (after->snapshotType) {
    case VideoSnapshotState::EyeDropper:
        // Called at once with the signal, so the tool sees exactly the state that brought the
        // image.
        if (auto* const part = QV_UI_PART(videoFrameEyeDropper))
            part->onVideoSnapshotStateChange(signal);
        break;
    case VideoSnapshotState::CustomTestPattern:
        // A capture for source 0 is no one's to store.
        if (after->snapshotSource && *after->snapshotSource == SnapshotSource(0))
            break;
        // Posted, so that the storing starts from the event loop and not inside the handling of
        // the change that triggered it. The lambda carries only the application pointer, not the
        // signal or the image. Qt takes ownership of the event, and removes it undelivered if the
        // application object is destroyed first, so the pointer cannot outlive its target.
        QCoreApplication::postEvent(
            &m_app, new RunOnMainEvent([app = &m_app] { VideoSnapshotUses::storeInFrameStore(*app); }, nullptr));
        break;
    case VideoSnapshotState::CanvasBackground:
        // Deferred in the same way, but without looking at the source: a capture for source 0 is
        // used as a background too.
        QCoreApplication::postEvent(
            &m_app, new RunOnMainEvent([app = &m_app] { VideoSnapshotUses::useAsCanvasBackground(*app); }, nullptr));
        break;
    default:
        break;
    }
}

// Updates the stored flag before anything is forwarded, so a receiver that asks hasInputTiming()
// during its own handling gets the new answer.
void ProjectChangeDispatch::onVideoTimingStateChange(Archive::ObjectChangeSignal const& signal)
{
    Archive::ConstObjectPtr<VideoTimingState> const after = signal.newObject;
    // Only this one input decides. A missing state or a rate of exactly -1.0 gives false; a rate
    // of 59.94 gives true, and so would 0.0, since nothing but -1.0 stands for no rate.
    m_hasInputTiming =
        after && after->frameRate(managementAppHandlersTimingInput) != managementAppHandlersNoFrameRate;
    if (auto* const part = m_app.engine().networkLoadCalculator.get())
        part->onVideoTimingStateChange(signal);
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onVideoTimingStateChange(signal);
}

// Refreshes the flag, works out which fixtures and root nodes differ, and forwards either those
// differences or the raw signal, depending on what each receiver takes. An event naming the added
// fixtures is posted at the end.
void ProjectChangeDispatch::onConfiguredFixturesChange(Archive::ObjectChangeSignal const& signal)
{
    // The flag is taken from the object the database holds now, not from the signal's new object.
    // If a queued report is handled late, the flag thus reflects the present state while the
    // differences below describe the reported change.
    Archive::ConstObjectPtr<ConfiguredFixtures> const current = Archive::get(Halcyte::configuredFixturesTag);
    m_hasConfiguredFixtures = current && current->panelFixtureCount() != 0;

    Archive::ConstObjectPtr<ConfiguredFixtures> const before = signal.oldObject;
    Archive::ConstObjectPtr<ConfiguredFixtures> const after = signal.newObject;
    // Both stay as default-constructed unless the record existed before and after. When it first
    // appears or vanishes, receivers of the differences are given nothing to act on, whereas
    // receivers of the raw signal still see the change.
    ManagementApp::ConfiguredFixtureChanges fixtures;
    ManagementApp::ConfiguredFixtureChanges rootNodes;
    if (before && after) {
        // Two fixtures that agree in class, panel and interface are equal here, so a report that
        // brings only new frame rates yields no changed fixtures.
        fixtures = ManagementApp::ConfiguredFixtureChanges(before->fixtures(), after->fixtures(), managementAppHandlersSamePlace);
        // The root nodes are compared separately with the same rule, because some receivers treat
        // them apart from the fixtures.
        rootNodes = ManagementApp::ConfiguredFixtureChanges(before->onlineRootNodes(), after->onlineRootNodes(),
                                             managementAppHandlersSamePlace);
    }

    if (auto* const part = m_app.engine().networkLoadCalculator.get())
        part->onConfiguredFixturesChange(fixtures);
    if (auto* const part = QV_UI_PART(supportTracker))
        part->onConfiguredFixturesChange(fixtures);
    if (m_app.getPlatformConfiguration()) {
        // The configuration is called twice for one report, through two overloads: first with the
        // raw signal, then with the differences. Its second call can build on what the first has
        // done, so the order should be kept.
        m_app.getPlatformConfiguration()->onConfiguredFixturesChange(signal);
        m_app.getPlatformConfiguration()->onConfiguredFixturesChange(fixtures, rootNodes);
    }
    if (auto* const part = QV_UI_PART(canvasScene))
        part->onConfiguredFixturesChange(fixtures, rootNodes);
    // Takes the raw signal and therefore also hears when the record appears or vanishes.
    if (auto* const part = m_app.engine().redundancyErrorMonitor.get())
        part->onConfiguredFixturesChange(signal);
    // Called for every report, so it has to cope with an empty set of differences.
    m_app.onOnlineRootNodesChange(rootNodes);

    // Collects just the keys of the added entries. The set orders them and holds each once:
    // additions keyed 12 and 4 give {4, 12}.
    std::set<quint32> added;
    for (auto const& entry : fixtures.added)
        added.insert(entry.first);
    // Posted even when nothing was added, so the receiver must accept an empty set. It is handled
    // only after all direct calls above are done, and Qt deletes the event. The set is moved into
    // it and must not be used afterwards.
    QCoreApplication::postEvent(&m_app, new FixtureConnectionEvent(std::move(added)));
}

void ProjectChangeDispatch::onGraviskStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto* const part = QV_UI_PART(graviskTool))
        part->onGraviskStateChange(signal);
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onGraviskStateChange(signal);
}

// The geometry cache is told first and must exist. The load calculator and the preset editor
// follow, then the views that show the preset, and the configuration last.
void ProjectChangeDispatch::onEditPresetChange(Archive::ObjectChangeSignal const& signal)
{
    GeometryCache::get()->onEditPresetChange(signal);
    if (auto* const part = m_app.engine().networkLoadCalculator.get())
        part->onEditPresetChange(signal);
    if (auto* const part = m_app.engine().presetEditor.get())
        part->onEditPresetChange(signal);
    if (auto* const part = QV_UI_PART(canvasActiveArea))
        part->onEditPresetChange(signal);
    if (auto* const part = QV_UI_PART(canvasScene))
        part->onEditPresetChange(signal);
    if (auto* const part = QV_UI_PART(canvasNavigatorScene))
        part->onEditPresetChange(signal);
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onEditPresetChange(signal);
}

// The gravisk tool learns of the new mode before the active area and the scene do. No cache takes
// part, so there is nothing to bring up to date beforehand.
void ProjectChangeDispatch::onVideoModeStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto* const part = QV_UI_PART(graviskTool))
        part->onVideoModeStateChange(signal);
    if (auto* const part = QV_UI_PART(canvasActiveArea))
        part->onVideoModeStateChange(signal);
    if (auto* const part = QV_UI_PART(canvasScene))
        part->onVideoModeStateChange(signal);
    if (m_app.getPlatformConfiguration())
        m_app.getPlatformConfiguration()->onVideoModeStateChange(signal);
}

// The tool is given the full data before and after, the scene only the new flags and only when
// they differ. The tool comes first, so it has already handled the change when the scene announces
// the mode.
void ProjectChangeDispatch::onIvraModeDataChange(Archive::ObjectChangeSignal const& signal)
{
    // The tool is reached through the scene, so without a scene neither of them can be served and
    // the change ends here.
    CanvasScene* const scene = QV_UI_PART(canvasScene);
    if (!scene)
        return;
    Archive::ConstObjectPtr<IvraModeData> const before = signal.oldObject;
    Archive::ConstObjectPtr<IvraModeData> const after = signal.newObject;
    // Either pointer may be null, when the data was just created or removed, and the tool has to
    // accept that. Both are lent: they come from the two local holders and should not be kept
    // after the call.
    if (IvraModeTool* const tool = scene->getIvraModeTool())
        tool->handleIvraModeDataChange(before.get(), after.get());
    // Without data after the change there are no flags to announce.
    if (after && (!before || before->modeFlags() != after->modeFlags()))
        scene->onIvraModeChange(after->modeFlags());
}

#undef QV_UI_PART
