/*
 * Mirrors the scaler's state from the archive and the preset editor into property values, flags
 * and actions, and sends edits back. Archive changes enter through the change handlers, which pass
 * a typed object to the matching refresh method; editor changes enter through the listener set in
 * onProjectOpened, which calls refresh(). The data refreshes compare with the stored field, then
 * store, then emit, so unchanged data causes no value signals and listeners read the new value.
 * restricted() cuts across all this: in low latency, on a platform with the restriction, the
 * scaler reports itself off and its properties are read only.
 */
#include "scaler_property_model.h"

#include <models/presets/preset_editor.h>

#include <models/platform/platform_context.h>

#include <commands/archive_command.h>
#include <commands/video/edit_preset_video_commands.h>

#include <gorvik_widgets/actions/toggle_control_action.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/video_input_setting_types.h>
#include <halcyte_objects/video/video_input_state.h>
#include <halcyte_objects/video/video_properties.h>

#include <archive/array_change_signal.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <QSignalBlocker>

#include <memory>

namespace {

constexpr unsigned int scalerVideoInputArray = Halcyte::VIDEO_INPUT_ARRAY_ID;
// Capability bits of the platform definition's words.
constexpr unsigned int scalerViewportBit = 1;
constexpr unsigned int scalerLowLatencyRestrictionBit = 2;
constexpr unsigned int scalerScalingModeBit = 37;

ScalerPropertyModel::GlobalActionsProvider& scalerGlobalActionsProvider()
{
    // Built on first use and shared by all models of the process, so the provider can be set
    // before the first model exists.
    static ScalerPropertyModel::GlobalActionsProvider provider;
    return provider;
}

} // namespace

void ScalerPropertyModel::setGlobalActionsProvider(GlobalActionsProvider provider)
{
    scalerGlobalActionsProvider() = std::move(provider);
}

ScalerPropertyModel::ScalerPropertyModel(PlatformContext const& configuration, PresetEditor& editor,
                                         QObject* parent)
    : AbstractPropertyModel(parent)
    , m_editor(editor)
{
    qRegisterMetaType<ScalingInterpolationMode>("ScalingInterpolationMode");
    // The definition is dereferenced at once, so the configuration must already have one. Its
    // answers are copied into members and not asked for again.
    PlatformDefinition const& definition = *configuration.getPlatformDefinition();
    m_offline = configuration.isOffline();
    m_viewportSupported = definition.hasCapability(scalerViewportBit);
    m_lowLatencyRestriction = definition.isDisabledInLowLatency(scalerLowLatencyRestrictionBit);
    m_scalingModeSelectable = definition.hasCapability(scalerScalingModeBit);
    m_lowLatencyNote = definition.getDisplayString(PlatformDefinition::DisplayString::ScalerUnavailableInLowLatency);
    createActions();
    // Needs m_toggle from createActions; with m_signalPresent still false it also sets the
    // no-signal text.
    retranslate();
    // Visibility is decided here only, so it reaches just those actions the provider can already
    // deliver when the model is built.
    ScalerGlobalActions const actions = globalActions();
    if (actions.resetViewport)
        actions.resetViewport->setVisible(!m_offline && m_viewportSupported);
    if (actions.resetActiveAreaToInput)
        actions.resetActiveAreaToInput->setVisible(!m_offline);
    reset();
}

ScalerPropertyModel::~ScalerPropertyModel() = default;

void ScalerPropertyModel::createActions()
{
    m_toggle = new ToggleControlAction(ToggleControlType::Slide, this);
    m_toggle->setObjectName(QStringLiteral("scalingToggle"));
    connect(m_toggle, &QAction::toggled, this, &ScalerPropertyModel::setScalerEnabled);
}

ScalerGlobalActions ScalerPropertyModel::globalActions() const
{
    // Asked afresh on each call, so actions made later are found; with an empty provider all four
    // pointers are null.
    GlobalActionsProvider const& provider = scalerGlobalActionsProvider();
    return provider ? provider() : ScalerGlobalActions();
}

QString ScalerPropertyModel::name() const
{
    return tr("Scaler");
}

QVariant ScalerPropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case CanvasSizeProperty:
        return m_canvasSize;
    case InputResolutionProperty:
        // Without a signal the value is an invalid QVariant, whatever size m_inputResolution
        // holds.
        return m_signalPresent ? QVariant(m_inputResolution) : QVariant();
    case ResolutionTextProperty:
        return m_resolutionText;
    case ScalerEnabledProperty:
        // The stored switch can be on while this reports false; it shows again once the
        // restriction ends.
        return m_scalerEnabled && !restricted();
    case ViewportProperty:
        return m_viewport;
    case ViewportLeftProperty:
        return m_viewport.left();
    case ViewportTopProperty:
        return m_viewport.top();
    case ViewportWidthProperty:
        // QRect's right and bottom edges are inclusive: left 10 and right 109 give 109 - 10 + 1 =
        // 100.
        return m_viewport.right() - m_viewport.left() + 1;
    case ViewportHeightProperty:
        return m_viewport.bottom() - m_viewport.top() + 1;
    case ZoomModeProperty:
        return m_zoomMode;
    case ActiveAreaProperty:
        return m_activeArea;
    case ActiveAreaLeftProperty:
        return m_activeArea.left();
    case ActiveAreaTopProperty:
        return m_activeArea.top();
    case ActiveAreaWidthProperty:
        return m_activeArea.right() - m_activeArea.left() + 1;
    case ActiveAreaHeightProperty:
        return m_activeArea.bottom() - m_activeArea.top() + 1;
    case AspectRatioLockProperty:
        return m_aspectRatioLock;
    case LowLatencyNoteProperty:
        return m_lowLatencyNote;
    case ScalingModeProperty:
        return QVariant::fromValue(ScalingInterpolationMode(m_scalingMode));
    default:
        return QVariant();
    }
}

bool ScalerPropertyModel::setValue(int propertyId, QVariant const& value)
{
    switch (propertyId) {
    case ViewportLeftProperty: {
        // Each of the four viewport cases works on a copy, moves one edge and names that edge to
        // the editor. setLeft keeps the right edge, so moving left from 0 to 10 in a rectangle
        // ending at 99 shrinks the width from 100 to 90.
        QRect viewport = m_viewport;
        viewport.setLeft(value.toInt());
        setViewportEdge(viewport, Gorvik::LeftEdge);
        break;
    }
    case ViewportTopProperty: {
        QRect viewport = m_viewport;
        viewport.setTop(value.toInt());
        setViewportEdge(viewport, Gorvik::TopEdge);
        break;
    }
    case ViewportWidthProperty: {
        QRect viewport = m_viewport;
        // The left edge stays and the right one follows from the width: left 100 and width 50 give
        // 149.
        viewport.setRight(viewport.left() + value.toInt() - 1);
        setViewportEdge(viewport, Gorvik::RightEdge);
        break;
    }
    case ViewportHeightProperty: {
        QRect viewport = m_viewport;
        viewport.setBottom(viewport.top() + value.toInt() - 1);
        setViewportEdge(viewport, Gorvik::BottomEdge);
        break;
    }
    case ZoomModeProperty:
        m_zoomMode = value.toUInt();
        m_editor.setZoomMode(ZoomMode(m_zoomMode));
        break;
    case ActiveAreaProperty: {
        QRect const rect = value.toRect();
        // Collects the edges that differ from the stored area, so this must run before
        // m_activeArea is overwritten. Moving a 100 wide area from left 0 to 10 changes right from
        // 99 to 109 and so marks both LeftEdge and RightEdge.
        Gorvik::Edges edges;
        if (rect.top() != m_activeArea.top())
            edges |= Gorvik::TopEdge;
        if (rect.left() != m_activeArea.left())
            edges |= Gorvik::LeftEdge;
        if (rect.bottom() != m_activeArea.bottom())
            edges |= Gorvik::BottomEdge;
        if (rect.right() != m_activeArea.right())
            edges |= Gorvik::RightEdge;
        m_activeArea = rect;
        m_editor.setActiveArea(rect, edges);
        // Setting the rectangle it already has leaves no edge marked and frees the aspect-ratio
        // lock.
        if (!edges)
            m_editor.setActiveAreaAspectRatioLock(FreeAspectRatio);
        emitValueChanged(ActiveAreaProperty);
        break;
    }
    case AspectRatioLockProperty:
        m_aspectRatioLock = value.toUInt();
        m_editor.setActiveAreaAspectRatioLock(AspectRatioLock(m_aspectRatioLock));
        break;
    case ScalingModeProperty: {
        // Takes the enum itself or anything convertible to an unsigned number; a value that cannot
        // be converted becomes mode 0.
        unsigned int mode = 0;
        if (value.userType() == qMetaTypeId<ScalingInterpolationMode>()) {
            mode = static_cast<unsigned int>(value.value<ScalingInterpolationMode>());
        } else {
            bool ok = false;
            mode = value.toUInt(&ok);
            if (!ok)
                mode = 0;
        }
        m_scalingMode = mode;
        m_editor.setScalingMode(ScalingInterpolationMode(mode));
        break;
    }
    default:
        break;
    }
    return true;
}

void ScalerPropertyModel::setViewportEdge(QRect const& viewport, Gorvik::Edges edges)
{
    // Stored before the editor is told, so refresh() compares the editor's answer with the
    // requested rectangle and emits only if they differ.
    m_viewport = viewport;
    m_editor.setViewport(viewport, edges);
}

bool ScalerPropertyModel::restricted() const
{
    // Both are needed: the platform's fixed restriction and the current low latency state of the
    // video properties.
    return m_lowLatencyRestriction && m_lowLatency;
}

AbstractPropertyModel::Flags ScalerPropertyModel::baseFlags() const
{
    return restricted() ? Flags(Visible) : Flags(Editable) | Visible;
}

AbstractPropertyModel::Flags ScalerPropertyModel::hiddenFlags() const
{
    // Clears Visible alone; Editable remains unless the scaler is restricted.
    return baseFlags() & ~Flags(Visible);
}

AbstractPropertyModel::Flags ScalerPropertyModel::flags(int propertyId) const
{
    switch (propertyId) {
    case InputResolutionProperty:
        return m_offline ? hiddenFlags() : baseFlags();
    case ViewportProperty:
        return m_viewportSupported ? baseFlags() : hiddenFlags();
    case LowLatencyNoteProperty:
        return restricted() ? baseFlags() : hiddenFlags();
    case ScalingModeProperty:
        return m_scalingModeSelectable ? baseFlags() : hiddenFlags();
    default:
        return baseFlags();
    }
}

QAction* ScalerPropertyModel::action(int index) const
{
    ScalerGlobalActions const actions = index == 0 ? ScalerGlobalActions() : globalActions();
    switch (index) {
    case 0:
        return m_toggle;
    case 1:
        return actions.resetViewport;
    case 2:
        return actions.snapActiveAreaToSelection;
    case 3:
        return actions.resetActiveAreaToCanvas;
    case 4:
        return actions.resetActiveAreaToInput;
    default:
        return nullptr;
    }
}

void ScalerPropertyModel::retranslate()
{
    if (!m_signalPresent)
        m_resolutionText = tr("No signal");
    m_toggle->setText(tr("Enable"));
    m_toggle->setToolTip(tr("Enable Scaling"));
}

void ScalerPropertyModel::onProjectOpened()
{
    if (Archive::ConstObjectPtr<CanvasProperties> const canvas{Archive::get(Halcyte::canvasPropertiesTag)})
        refreshCanvasProperties(*canvas);
    if (Archive::ConstObjectPtr<Preset> const editPreset{Archive::get(Halcyte::editPresetTag)})
        refreshEditPreset(*editPreset);
    if (Archive::ConstObjectPtr<VideoProperties> const properties{Archive::get(Halcyte::videoPropertiesTag)})
        refreshVideoProperties(*properties);
    // Runs before the listener is registered and brings in the editor's input, viewport, zoom,
    // lock, active area and scaling mode.
    refresh();
    // Dropping this model's listener first keeps a second open without a close from registering
    // two.
    m_editor.removeChangeListeners(this);
    m_editor.addChangeListener(this, [this](PresetEditor::ChangeFlags flags) {
        // Both kinds of change lead to one full refresh, which finds by comparison what really
        // changed; other flags are ignored.
        if (flags & (PresetEditor::VideoInputChange | PresetEditor::ActiveAreaChange))
            refresh();
    });
}

void ScalerPropertyModel::onProjectClosed()
{
    m_editor.removeChangeListeners(this);
    reset();
}

void ScalerPropertyModel::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* canvas = dynamic_cast<CanvasProperties const*>(signal.newObject.object()))
        refreshCanvasProperties(*canvas);
}

void ScalerPropertyModel::onEditPresetChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* preset = dynamic_cast<Preset const*>(signal.newObject.object()))
        refreshEditPreset(*preset);
}

void ScalerPropertyModel::onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* properties = dynamic_cast<VideoProperties const*>(signal.newObject.object()))
        refreshVideoProperties(*properties);
}

void ScalerPropertyModel::onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (!signal.changes)
        return;
    for (Archive::ArrayObjectChange const& change : *signal.changes) {
        auto const* state = dynamic_cast<VideoInputState const*>(change.newObject.object());
        if (state && state->key == m_currentInput) {
            refreshVideoInput(*state);
            return;
        }
    }
}

// A successful command is not followed up here: the switch already shows the user's choice, and
// the stored state comes in through refreshEditPreset.
void ScalerPropertyModel::setScalerEnabled(bool on)
{
    // A refused switch shows the stored state again.
    if (!ArchiveCommand::execute(std::make_unique<SetScalerEnabledCommand>(on)))
        refreshActions();
}

void ScalerPropertyModel::reset()
{
    // This key and the size of -1 by -1 serve as markers for nothing read yet. The next refresh()
    // sees a different current input and looks up its state; the size then differs from a real
    // one, so with a signal the resolution text is built again.
    m_currentInput = VideoInputKey{VideoInputType::Internal, 255};
    m_inputResolution = QSize(-1, -1);
    m_resolutionText = tr("No signal");
}

void ScalerPropertyModel::refresh()
{
    VideoInputKey const current = m_editor.currentInputKey();
    // The array is searched only when the current input changes; later changes to the same input
    // come through onVideoInputStateArrayChange.
    if (current != m_currentInput) {
        m_currentInput = current;
        Archive::TypedObjectIterator<VideoInputState> states(
            Archive::getIterator(scalerVideoInputArray, Archive::CurrentDatabase));
        while (states.next()) {
            if (states->key == current) {
                refreshVideoInput(*states);
                break;
            }
        }
    }
    QRect const viewport = m_editor.getViewport();
    if (viewport != m_viewport) {
        m_viewport = viewport;
        // The whole rectangle and its four parts are separate properties, so each gets its own
        // signal.
        for (int id : {ViewportProperty, ViewportLeftProperty, ViewportTopProperty, ViewportWidthProperty,
                       ViewportHeightProperty})
            emitValueChanged(id);
    }
    unsigned int const zoomMode = static_cast<unsigned int>(m_editor.getZoomMode());
    if (zoomMode != m_zoomMode) {
        m_zoomMode = zoomMode;
        emitValueChanged(ZoomModeProperty);
    }
    unsigned int const lock = static_cast<unsigned int>(m_editor.activeAreaAspectRatioLock());
    if (lock != m_aspectRatioLock) {
        m_aspectRatioLock = lock;
        emitValueChanged(AspectRatioLockProperty);
    }
    QRect const activeArea = m_editor.activeArea();
    if (activeArea != m_activeArea) {
        m_activeArea = activeArea;
        for (int id : {ActiveAreaProperty, ActiveAreaLeftProperty, ActiveAreaTopProperty, ActiveAreaWidthProperty,
                       ActiveAreaHeightProperty})
            emitValueChanged(id);
    }
    unsigned int const scalingMode = static_cast<unsigned int>(m_editor.scalingMode());
    if (scalingMode != m_scalingMode) {
        m_scalingMode = scalingMode;
        emitValueChanged(ScalingModeProperty);
    }
}

void ScalerPropertyModel::refreshActions()
{
    bool const allowed = !restricted();
    {
        // Without the block, setChecked would emit toggled and run setScalerEnabled, executing an
        // undoable command for a mere display update.
        QSignalBlocker const blocker(m_toggle);
        m_toggle->setChecked(allowed && m_scalerEnabled);
        m_toggle->setEnabled(allowed);
    }
    ScalerGlobalActions const actions = globalActions();
    bool const activeAreaEditable = flags(ActiveAreaProperty).testFlag(Editable);
    // Depends on the signal alone, unlike the active area actions below.
    if (actions.resetViewport)
        actions.resetViewport->setEnabled(m_signalPresent);
    if (actions.resetActiveAreaToCanvas)
        actions.resetActiveAreaToCanvas->setEnabled(activeAreaEditable);
    if (actions.resetActiveAreaToInput)
        actions.resetActiveAreaToInput->setEnabled(activeAreaEditable && m_signalPresent);
}

void ScalerPropertyModel::refreshCanvasProperties(CanvasProperties const& properties)
{
    if (properties.capacity.size == m_canvasSize)
        return;
    m_canvasSize = properties.capacity.size;
    emitValueChanged(CanvasSizeProperty);
}

void ScalerPropertyModel::refreshEditPreset(Preset const& preset)
{
    ActiveAreaPreset const* const activeArea = preset.activeAreaPreset();
    // A preset without an active area part counts as scaler off.
    bool const enabled = activeArea && activeArea->scalerEnabled;
    if (enabled == m_scalerEnabled)
        return;
    m_scalerEnabled = enabled;
    refreshActions();
    emitValueChanged(ScalerEnabledProperty);
}

void ScalerPropertyModel::refreshVideoProperties(VideoProperties const& properties)
{
    // Either mode counts, so switching from one to the other changes nothing here.
    bool const lowLatency = properties.lowLatencyEnabled || properties.ultraLowLatencyEnabled;
    if (lowLatency == m_lowLatency)
        return;
    m_lowLatency = lowLatency;
    refreshActions();
    // The reported value depends on restricted(): with the switch stored as on, entering low
    // latency on a restricted platform turns it from true to false though m_scalerEnabled stays.
    emitValueChanged(ScalerEnabledProperty);
    for (int id : {ViewportProperty, ZoomModeProperty, AspectRatioLockProperty, ActiveAreaProperty,
                   LowLatencyNoteProperty})
        emitFlagsChanged(id);
}

void ScalerPropertyModel::refreshVideoInput(VideoInputState const& state)
{
    // Trace of a signal lost at an unchanged size: signalChanged is true and resolutionChanged
    // false, the text becomes the no-signal one, refreshActions disables the actions that need a
    // signal, and both properties are emitted, since InputResolutionProperty now reads as invalid.
    bool const signalPresent = state.isLocked();
    bool const signalChanged = signalPresent != m_signalPresent;
    if (signalChanged) {
        m_signalPresent = signalPresent;
        if (!signalPresent)
            m_resolutionText = tr("No signal");
        refreshActions();
    }
    bool const resolutionChanged = state.resolution != m_inputResolution;
    if (resolutionChanged)
        m_inputResolution = state.resolution;
    if (!resolutionChanged && !signalChanged)
        return;
    // Also when the signal returns at the size it had: the text left "No
    // signal" behind when it went.
    if (m_signalPresent)
        m_resolutionText = VideoInputState::resolutionString(state);
    emitValueChanged(InputResolutionProperty);
    emitValueChanged(ResolutionTextProperty);
}
