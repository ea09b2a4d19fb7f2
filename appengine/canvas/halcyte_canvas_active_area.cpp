/*
 * Feeds everything that shapes the video active area into one geometry object and turns the two
 * snap actions into preset edits. When a project opens, the stored objects are read in one go;
 * afterwards the change handlers pass on their own parts. Snapping writes through the preset
 * editor, and the rectangle reaches the geometry from the preset itself. The geometry's input size
 * joins two separately updated pieces, the current input key and the map of sizes, so a change to
 * either must trigger the lookup again.
 */
#include "halcyte_canvas_active_area.h"

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <models/presets/preset_editor.h>

#include <commands/live_control_tracker.h>

#include <models/platform/platform_context.h>

#include <models/canvas/geometry/active_area_rect_constrainer.h>
#include <models/canvas/geometry/active_area_snap_target.h>
#include <models/canvas/geometry/geometry_cache.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_value.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/video_input_state.h>
#include <halcyte_objects/video/video_mode_state.h>
#include <halcyte_objects/video/video_pipeline_state.h>
#include <halcyte_objects/video/video_properties.h>

#include <archive/array_change_signal.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <gorvik_gui/dpi.h>

#include <QAction>
#include <QCoreApplication>

#include <limits>

namespace {

// Feature flag: the processor places the active area inside the canvas.
constexpr quint64 canvasActiveAreaPlacementFlag = 0x4;
// Second flags word: low latency shows the whole input.
constexpr quint64 canvasActiveAreaFullInputFlag = 0x4;

// Relies on the enumerators from ActiveAreaTop to ActiveAreaHeight being consecutive;
// readLiveControl walks the same range, so a new area property must lie inside it.
bool canvasActiveAreaIsAreaProperty(unsigned int property)
{
    return property >= Controllable::ActiveAreaTop && property <= Controllable::ActiveAreaHeight;
}

bool canvasActiveAreaLowLatency(VideoProperties const& properties)
{
    return properties.lowLatencyEnabled || properties.ultraLowLatencyEnabled;
}

// The preset's active area, or a null rectangle when it keeps none.
QRect canvasActiveAreaPresetRect(Preset const& preset)
{
    ActiveAreaPreset const* const area = preset.activeAreaPreset();
    return area ? area->activeArea : QRect();
}

// Hands the snapped area to the preset editor as one finished edit.
class CanvasActiveAreaSnapToEditor : public ActiveAreaSnapTarget
{
public:
    explicit CanvasActiveAreaSnapToEditor(PresetEditor& editor)
        : m_editor(editor)
    {
    }
    AspectRatioLock aspectRatioLock() const override { return m_editor.activeAreaAspectRatioLock(); }
    void setActiveArea(QRect const& rect) override { m_editor.setActiveArea(rect, Gorvik::Edges()); }

private:
    PresetEditor& m_editor;
};

} // namespace

HalcyteCanvasActiveArea::HalcyteCanvasActiveArea(PresetEditor& editor)
    : QObject(nullptr)
    , m_editor(editor)
{
    connect(&m_geometry, &CanvasActiveAreaGeometry::geometryChanged, this, &HalcyteCanvasActiveArea::geometryChanged);
    // Must come before the next two calls, which dereference the action pointers.
    createActions();
    retranslate();
    refreshActions();
}

HalcyteCanvasActiveArea::~HalcyteCanvasActiveArea()
{
    // The tracker's callbacks capture this object, so they must go before it does.
    LiveControlTracker::get().clearCallbacks(this);
    // Only pointers that still name this object's actions are cleared, so actions published since
    // by another instance stay reachable. The actions themselves are children and are deleted
    // later, by the QObject destructor.
    if (HalcyteActions::snapActiveAreaToSelection == m_snapToSelection)
        HalcyteActions::snapActiveAreaToSelection = nullptr;
    if (HalcyteActions::snapActiveArea == m_snap)
        HalcyteActions::snapActiveArea = nullptr;
}

void HalcyteCanvasActiveArea::createActions()
{
    m_snapToSelection = new QAction(this);
    m_snapToSelection->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/scaler_reset_to_fixtures_16x16.png")}));
    connect(m_snapToSelection, &QAction::triggered, this, [this] { snapToSelection(); });
    HalcyteActions::snapActiveAreaToSelection = m_snapToSelection;

    m_snap = new QAction(this);
    m_snap->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/scaler_snap_active_area_16x16.png")}));
    m_snap->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    m_snap->setShortcutContext(Qt::WindowShortcut);
    connect(m_snap, &QAction::triggered, this, [this] { snapActiveArea(); });
    HalcyteActions::snapActiveArea = m_snap;
}

void HalcyteCanvasActiveArea::retranslate()
{
    // A fixed context takes the place of tr(), which would look the texts up under the class name;
    // changing this string detaches existing translations.
    char const* const context = "CanvasActiveArea";
    m_snapToSelection->setText(QCoreApplication::translate(context, "Snap Active Area To Selection"));
    m_snapToSelection->setIconText(QCoreApplication::translate(context, "Snap To Selection"));
    m_snapToSelection->setToolTip(QCoreApplication::translate(context, "Snap active area to selection"));
    m_snapToSelection->setStatusTip(
        QCoreApplication::translate(context, "Snap the active area to the selected fixtures or groups"));
    m_snap->setText(QCoreApplication::translate(context, "Snap Active Area"));
    m_snap->setToolTip(QCoreApplication::translate(context, "Snap active area intelligently"));
}

void HalcyteCanvasActiveArea::setPlatformConfiguration(std::shared_ptr<PlatformContext> const& configuration)
{
    m_platformConfiguration = configuration;
    // With no definition both abilities come out false, so dropping the platform also withdraws
    // them.
    std::shared_ptr<PlatformDefinition const> const definition = PlatformContext::definitionOf(configuration.get());
    // The two masks have the same value but belong to different flag words, so they cannot be
    // interchanged.
    bool const supported = definition && (definition->capabilityFlags() & canvasActiveAreaPlacementFlag);
    bool const fullInput = definition && (definition->capabilityFlags2() & canvasActiveAreaFullInputFlag);
    m_geometry.setPlatformAbilities(supported, fullInput);
    refreshActions();
}

void HalcyteCanvasActiveArea::refreshCanvasProperties(CanvasProperties const& properties)
{
    m_geometry.refreshCanvasProperties(properties);
}

void HalcyteCanvasActiveArea::setRect(QRect const& rect)
{
    m_geometry.setRect(rect);
}

bool HalcyteCanvasActiveArea::cacheViewportSize(VideoInputState const& state)
{
    // The lookup comes before the write because operator[] would insert an empty size for an
    // unknown key and hide that it was new.
    auto const found = m_viewportSizes.find(state.key);
    if (found != m_viewportSizes.end() && found->second == state.resolution)
        return false;
    m_viewportSizes[state.key] = state.resolution;
    return true;
}

void HalcyteCanvasActiveArea::refreshVideoPipelineState(VideoPipelineState const& state)
{
    m_geometry.setValidatedRect(state.pipelineArea);
}

void HalcyteCanvasActiveArea::refreshInputSize()
{
    // An input with no stored size clears the geometry's size, so that of the previous input does
    // not linger after a switch.
    auto const found = m_viewportSizes.find(m_inputKey);
    if (found == m_viewportSizes.end())
        m_geometry.clearInputSize();
    else
        m_geometry.setInputSize(found->second);
}

// Reads the geometry's editability at the moment of the call, so it has to run after the geometry
// has been fed. Only the selection action is switched here; the other keeps its enabled state.
void HalcyteCanvasActiveArea::refreshActions()
{
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    unsigned int const kind = selection ? selection->selectedArrayId() : HalcyteSelectionManager::noId;
    bool const selectable =
        kind == Halcyte::FIXTURE_ARRAY_ID || kind == Halcyte::PANEL_ARRAY_ID || kind == Halcyte::GROUP_ARRAY_ID;
    m_snapToSelection->setEnabled(isEditable() && selectable);
}

void HalcyteCanvasActiveArea::handleSelectionChange()
{
    refreshActions();
}

void HalcyteCanvasActiveArea::onProjectOpened()
{
    // The hold spans the whole read, so the steps below belong to one update that ends at
    // releaseUpdates. readLiveControl holds and releases inside it, so the pairs nest.
    m_geometry.holdUpdates();
    if (Archive::ConstObjectPtr<CanvasProperties> const properties = Archive::get(Halcyte::canvasPropertiesTag))
        refreshCanvasProperties(*properties);
    if (Archive::ConstObjectPtr<VideoProperties> const video = Archive::get(Halcyte::videoPropertiesTag))
        m_geometry.setLowLatency(canvasActiveAreaLowLatency(*video));
    if (Archive::ConstObjectPtr<VideoModeState> const mode = Archive::get(Halcyte::videoModeStateTag))
        m_geometry.setTestPattern(mode->testPatternEnabled);
    if (Archive::ConstObjectPtr<Preset> const preset = Archive::get(Halcyte::editPresetTag)) {
        m_inputKey = preset->currentInputKey();
        setRect(canvasActiveAreaPresetRect(*preset));
    }
    Archive::ConstObjectPtr<LiveControlProfile> const profile = Archive::get(Halcyte::liveControlProfileTag);
    // The pointer is null when the project has no profile, which readLiveControl treats as live
    // control being disabled.
    readLiveControl(profile.get());
    Archive::TypedObjectIterator<VideoInputState> inputs(
        Archive::getIterator(Halcyte::VIDEO_INPUT_ARRAY_ID, Archive::CurrentDatabase));
    while (inputs.next())
        cacheViewportSize(*inputs);
    if (Archive::ConstObjectPtr<VideoPipelineState> const pipeline = Archive::get(Halcyte::videoPipelineStateTag))
        refreshVideoPipelineState(*pipeline);
    // Has to follow both the preset, which supplies the key, and the loop, which supplies the
    // sizes.
    refreshInputSize();
    m_geometry.releaseUpdates();
    refreshActions();
}

void HalcyteCanvasActiveArea::onProjectClosed()
{
    // Single inputs are never erased from the map, so this is the only place where sizes are
    // dropped; without it an equal key in the next project could pick up an old size.
    m_viewportSizes.clear();
    m_geometry.closeProject();
}

void HalcyteCanvasActiveArea::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (Archive::ConstObjectPtr<CanvasProperties> const properties = signal.newObject)
        refreshCanvasProperties(*properties);
}

void HalcyteCanvasActiveArea::onEditPresetChange(Archive::ObjectChangeSignal const& signal)
{
    Archive::ConstObjectPtr<Preset> const preset = signal.newObject;
    if (!preset)
        return;
    // The rectangle is compared with the previous preset's, so edits to other preset fields do not
    // set it again; with no previous object it is set regardless.
    Archive::ConstObjectPtr<Preset> const before = signal.oldObject;
    QRect const rect = canvasActiveAreaPresetRect(*preset);
    if (!before || rect != canvasActiveAreaPresetRect(*before))
        setRect(rect);
    // The key is compared with the stored one instead of the old object's, since the stored key is
    // what the current input size was looked up with.
    if (!(preset->currentInputKey() == m_inputKey)) {
        m_inputKey = preset->currentInputKey();
        refreshInputSize();
    }
}

void HalcyteCanvasActiveArea::readLiveControl(LiveControlProfile const* profile)
{
    bool const controlled = LiveControlTracker::get().isActiveAreaControlled();
    m_geometry.holdUpdates();
    m_geometry.setActiveAreaControlled(controlled);
    // All offsets are cleared first, so a property whose control has gone is left without one;
    // cacheControls then fills in those that still have a control.
    for (int property = Controllable::ActiveAreaTop; property <= Controllable::ActiveAreaHeight; ++property)
        m_geometry.setControlOffset(property, CanvasActiveAreaGeometry::noValue);
    // Offsets are taken while enabled only, so the flag goes first.
    m_geometry.setLiveControlEnabled(profile && profile->enabled);
    if (controlled)
        cacheControls();
    m_geometry.releaseUpdates();
}

void HalcyteCanvasActiveArea::onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal)
{
    Archive::ConstObjectPtr<LiveControlProfile> const profile = signal.newObject;
    readLiveControl(profile.get());
    refreshActions();
}

void HalcyteCanvasActiveArea::onVideoModeStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (Archive::ConstObjectPtr<VideoModeState> const mode = signal.newObject)
        m_geometry.setTestPattern(mode->testPatternEnabled);
}

void HalcyteCanvasActiveArea::onVideoPipelineStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (Archive::ConstObjectPtr<VideoPipelineState> const pipeline = signal.newObject)
        refreshVideoPipelineState(*pipeline);
}

void HalcyteCanvasActiveArea::onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    Archive::ConstObjectPtr<VideoProperties> const video = signal.newObject;
    if (!video)
        return;
    m_geometry.setLowLatency(canvasActiveAreaLowLatency(*video));
    refreshActions();
}

void HalcyteCanvasActiveArea::onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (!signal.changes)
        return;
    // The whole batch is cached before the geometry is touched: with three inputs resized, one of
    // them current, the size is refreshed once, and with only other inputs resized, not at all.
    bool currentChanged = false;
    for (Archive::ArrayObjectChange const& change : *signal.changes) {
        // Removed inputs keep their sizes.
        Archive::ConstObjectPtr<VideoInputState> const state = change.newObject;
        if (!state || !cacheViewportSize(*state))
            continue;
        if (state->key == m_inputKey)
            currentChanged = true;
    }
    if (currentChanged)
        refreshInputSize();
}

void HalcyteCanvasActiveArea::cacheControls()
{
    Archive::TypedObjectIterator<LiveControlValue> values(
        Archive::getIterator(Halcyte::CONTROL_ARRAY_ID, Archive::CurrentDatabase));
    while (values.next()) {
        LiveControlValue const& value = *values;
        // Both tests are needed: the property range alone would also let through controls with
        // another target.
        if (value.target != Controllable::Global || !canvasActiveAreaIsAreaProperty(value.property))
            continue;
        setControlled(static_cast<Controllable::Property>(value.property), value.value, values->getObjectId());
    }
}

void HalcyteCanvasActiveArea::setControlled(Controllable::Property property, double value, unsigned int controlId)
{
    // The callback is set even while live control is disabled, so later values still reach
    // controlValueChanged; only the initial offset depends on the flag. The lambda holds its own
    // copy of the property but a raw pointer to this object, which is why the destructor clears
    // it.
    LiveControlTracker::get().setCallback(this, controlId,
                                          [this, property](double changed) { controlValueChanged(property, changed); });
    // The comparison is false for positive infinity and for NaN, so neither becomes an offset and
    // the property keeps the noValue that readLiveControl gave it.
    if (m_geometry.liveControlEnabled() && value < std::numeric_limits<double>::infinity())
        m_geometry.setControlOffset(property, value);
}

void HalcyteCanvasActiveArea::controlValueChanged(Controllable::Property property, double value)
{
    m_geometry.controlValueChanged(property, value);
}

void HalcyteCanvasActiveArea::snapToSelection()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return;
    QRectF bounds;
    switch (selection->selectedArrayId()) {
    case Halcyte::FIXTURE_ARRAY_ID:
    case Halcyte::PANEL_ARRAY_ID:
        // A panel selection is also measured by the selected fixtures' ids, so both kinds share
        // one path.
        bounds = GeometryCache::get()->fixturesBoundingRect(selection->getSelection(Halcyte::FIXTURE_ARRAY_ID), true);
        break;
    case Halcyte::GROUP_ARRAY_ID:
        bounds = GeometryCache::get()->groupsBoundingRect(selection->getSelection(Halcyte::GROUP_ARRAY_ID));
        break;
    default:
        return;
    }
    PlatformContext const* const context = m_platformConfiguration.get();
    // Without a platform or its constrainer there is nothing to fit the bounds with, so the preset
    // stays as it is.
    ActiveAreaRectConstrainer const* const constrainer = context ? context->activeAreaConstrainer() : nullptr;
    if (!constrainer)
        return;
    CanvasActiveAreaSnapToEditor target(m_editor);
    m_geometry.snapToRect(bounds, *constrainer, target);
}

void HalcyteCanvasActiveArea::snapActiveArea()
{
    // The lock is tested first and returns early, so a locked input ignores the selection.
    if (m_editor.isCurrentInputLocked()) {
        m_editor.resetActiveAreaToInput();
        return;
    }
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    // A panel selection needs no test of its own, since snapToSelection measures it through the
    // fixture ids. With no selection manager the canvas branch is taken.
    bool const anySelected = selection
                             && (selection->getSelection(Halcyte::FIXTURE_ARRAY_ID).any()
                                 || selection->getSelection(Halcyte::GROUP_ARRAY_ID).any());
    if (anySelected)
        snapToSelection();
    else
        m_editor.resetActiveAreaToCanvas();
}
