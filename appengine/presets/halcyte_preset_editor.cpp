/*
 * Turns the operator's edits of the edit preset into commands. A setter names the edited field,
 * changes the editor's own copy of the value, and commits either at once or through a timed gate;
 * commitEdits later maps the field number to a command that carries the cached values. In the
 * other direction, updateCachedValues refreshes copies from the stored edit preset when a project
 * opens or the preset changes. Resets and recording bypass the copies, so they first send what is
 * pending. The kind mask, recorded groups and record mode together decide a warning that is
 * re-evaluated as they change.
 */
#include "halcyte_preset_editor.h"

#include "preset_edit_fields.h"
#include "preset_field_commits.h"

#include <commands/archive_command.h>
#include <commands/spectral/clarivane_commands.h>
#include <commands/colour/colour_correction_commands.h>
#include <commands/colour/colour_corrector_reset_commands.h>
#include <commands/colour/colour_gain_commands.h>
#include <commands/colour/colour_lut_commands.h>
#include <commands/colour/colour_parameter_commands.h>
#include <commands/colour/colour_replace_commands.h>
#include <commands/video/edit_preset_video_commands.h>
#include <commands/presets/record_preset_command.h>
#include <commands/colour/reset_colour_parameters_command.h>
#include <commands/colour/set_colour_gains_overridden_command.h>
#include <commands/colour/set_colour_overridden_command.h>
#include <commands/colour/set_colour_space_temperature_command.h>
#include <commands/colour/set_luminance_command.h>

#include <gorvik_widgets/notifications/notification_controller.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/edit_preset.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/video_input_preset.h>
#include <halcyte_objects/video/video_input_properties.h>
#include <halcyte_objects/video/video_input_state.h>

#include <archive/array_change_signal.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/typed_object_iterator.h>

#include <gorvik_core/bitvector.h>

#include <os/logging.h>

#include <QCoreApplication>

#include <set>

namespace {

namespace pef = PresetEditFields;

// Gate times for controls that send streams of values: 250 ms for picture settings, viewport,
// active area and gains, 500 ms for the low-end boost, 100 ms for colour replace, colour
// correction and LUT strength. Switches and mode choices use no gate.
constexpr unsigned int presetEditorPictureGateMs = 250;
constexpr unsigned int presetEditorLowEndBoostGateMs = 500;
constexpr unsigned int presetEditorColourStageGateMs = 100;
constexpr quint64 presetEditorGraviskFeature = 0x10000000;
constexpr unsigned int presetEditorColourModifierBase = 0x20000;

// The viewport field of a drag with these edges.
int presetEditorViewportField(int edges)
{
    switch (edges) {
    case 1:
        return 276;
    case 2:
        return 275;
    case 3:
        return 279;
    case 4:
        return 278;
    case 8:
        return 277;
    case 12:
        return 280;
    default:
        return pef::ViewportOtherField;
    }
}

// The active-area field of a drag with these edges; 0 for edges that commit at once.
int presetEditorActiveAreaField(int edges)
{
    switch (edges) {
    case 1:
        return 290;
    case 2:
        return 289;
    case 3:
        return 287;
    case 4:
        return 286;
    case 5:
        return 284;
    case 8:
        return 285;
    case 10:
        return 283;
    case 12:
        return 288;
    default:
        return 0;
    }
}

// Gives each colour or component its own bit above the 16-bit field number: 0 gives 0x20000, 1
// gives 0x40000, 2 gives 0x80000. Hue edits of two colours thus count as different fields. The
// mask keeps the shift below the width of the integer.
unsigned int presetEditorColourModifier(int value)
{
    return presetEditorColourModifierBase << (unsigned(value) & 31u);
}

// Only the three 8-bit channels are taken; the colour's alpha is dropped.
ColourReplace::Rgb presetEditorRgb(QColor const& colour)
{
    ColourReplace::Rgb rgb;
    rgb.red = quint8(colour.red());
    rgb.green = quint8(colour.green());
    rgb.blue = quint8(colour.blue());
    return rgb;
}

// The stored preset the edit preset was applied from, unchanged since; 0xFFFFFFFF for none.
unsigned int presetEditorActivePresetOf(Archive::ConstObjectPtr<Preset> const& preset)
{
    // A preset that is not an EditPreset has no such id and is treated like a missing one.
    auto const* const edit = preset ? dynamic_cast<EditPreset const*>(preset.get()) : nullptr;
    return edit ? edit->activePresetId : EditPreset::noActivePreset;
}


} // namespace

HalcytePresetEditor::HalcytePresetEditor()
    : GatedEditor(nullptr)
{
}

HalcytePresetEditor::~HalcytePresetEditor()
{
    // The warning is held by the notification controller, not by this object, so it would outlast
    // the editor if it were not cleared.
    NotificationController::clear(noGroupMaskNotificationId);
}

// ---- life cycle --------------------------------------------------------------------------------

void HalcytePresetEditor::setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition)
{
    m_platformDefinition = definition;
    // The mask is built afresh on each call, so a choice made earlier through setMask is lost.
    // Colour, position and video are present even with a null definition; the fourth kind needs
    // the feature bit in the capability flags.
    unsigned int mask = Preset::ColourKind | Preset::PositionKind | Preset::VideoKind;
    if (definition && (definition->capabilityFlags() & presetEditorGraviskFeature))
        mask |= Preset::GraviskKind;
    m_kindMask = Preset::Kinds(QFlag(int(mask)));
}

void HalcytePresetEditor::onProjectOpened()
{
    // The inputs are loaded first because updateCachedValues copies the preset's properties into
    // their entries and looks up the lock state there. With no entries it could only take over the
    // current input's key.
    m_inputs.load();
    Archive::ConstObjectPtr<Preset> const preset = Archive::get(Halcyte::editPresetTag);
    updateCachedValues(preset);
}

void HalcytePresetEditor::onProjectClosed()
{
    // A pending edit is sent before anything is cleared, since commitEdits needs the input entries
    // to find the values to send.
    setEditField(0);
    emit notifier()->currentInputLockChanged(false);
    m_inputs.clear();
    m_recordedGroups.clear();
    // With no previous preset held, the first one of the next project is not reported as a change
    // of the active preset.
    m_editPreset = Archive::ConstObjectPtr<Preset>();
    m_currentInputKey = VideoInputKey{VideoInputType::Internal, 255};
    NotificationController::clear(noGroupMaskNotificationId);
}

void HalcytePresetEditor::onGroupArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (!signal.changes)
        return;
    for (Archive::ArrayObjectChange const& change : *signal.changes) {
        // A group that can still be read was added or modified and keeps its place in the set; one
        // that cannot be read any more has been deleted and must not be recorded.
        if (Archive::get(Halcyte::GROUP_ARRAY_ID, change.objectId, Archive::CurrentDatabase))
            continue;
        m_recordedGroups.erase(change.objectId);
        m_recordedGroups.updateWarning(m_recordMode, m_kindMask);
    }
}

void HalcytePresetEditor::onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (!signal.changes)
        return;
    for (Archive::ArrayObjectChange const& change : *signal.changes) {
        Archive::ConstObjectPtr<VideoInputState> const state =
            Archive::get(Halcyte::VIDEO_INPUT_ARRAY_ID, change.objectId, Archive::CurrentDatabase);
        if (!state)
            continue;
        // Entries are found by the key inside the state object, not by the id of the changed
        // object. A state without an entry is skipped.
        VideoInputEntries::Entry* const entry = m_inputs.find(state->key);
        if (!entry)
            continue;
        bool const wasLocked = entry->locked;
        entry->locked = state->isLocked();
        // The size is kept even when the lock does not change, because resetViewport and
        // resetActiveAreaToInput take the full picture size from here.
        entry->width = state->resolution.width();
        entry->height = state->resolution.height();
        // Listeners follow the current input alone, so other inputs update their entries silently,
        // and a change that leaves the lock as it was emits nothing.
        if (entry->key == m_currentInputKey && wasLocked != entry->locked)
            emit notifier()->currentInputLockChanged(entry->locked);
    }
}

void HalcytePresetEditor::onEditPresetChange(Archive::ObjectChangeSignal const&)
{
    // The preset is read again through its tag, whatever the signal says changed. The copies are
    // updated before the notice goes out, so that listeners who query the editor get the new
    // values.
    Archive::ConstObjectPtr<Preset> const preset = Archive::get(Halcyte::editPresetTag);
    updateCachedValues(preset);
    notifyChanged(AllChanges);
}

void HalcytePresetEditor::updateCachedValues(Archive::ConstObjectPtr<Preset> const& preset)
{
    // Compared before m_editPreset is replaced, as the old id would be lost afterwards. Both
    // presets must exist: the first preset loaded, or one that disappears, is no change. The
    // signals wait until the end, when the copies are up to date.
    bool const activeChanged =
        m_editPreset && preset && presetEditorActivePresetOf(m_editPreset) != presetEditorActivePresetOf(preset);
    m_editPreset = preset;
    if (!preset)
        return;

    VideoInputKey const key = preset->currentInputKey();
    if (key != m_currentInputKey) {
        // Without entries no lock state is known for either input, so the key is taken over and
        // nothing is emitted.
        if (m_inputs.empty()) {
            m_currentInputKey = key;
        } else {
            VideoInputEntries::Entry const* const old = m_inputs.find(m_currentInputKey);
            bool const wasLocked = old && old->locked;
            // The key changes before any signal, so a listener that calls isCurrentInputLocked is
            // answered for the new input. Only a difference is announced: from a locked input to
            // an unlocked or unknown one emits false, and from one locked input to another emits
            // nothing.
            m_currentInputKey = key;
            VideoInputEntries::Entry const* const now = m_inputs.find(key);
            if (!now) {
                if (wasLocked)
                    emit notifier()->currentInputLockChanged(false);
            } else if (now->locked != wasLocked) {
                emit notifier()->currentInputLockChanged(now->locked);
            }
        }
    }

    for (auto& item : m_inputs.all()) {
        VideoInputPreset const* const stored = preset->videoInputPreset(item.first);
        // The values are copied into the existing object rather than replacing it, so the pointer
        // that getVideoInputProperties returns for this entry stays the same.
        if (stored && item.second.properties && stored->properties != *item.second.properties)
            *item.second.properties = stored->properties;
    }

    // An edit preset without one of its parts keeps what the editor holds of it.
    if (ActiveAreaPreset const* const area = preset->activeAreaPreset()) {
        if (area->activeArea != m_activeArea)
            m_activeArea = area->activeArea;
        ScalingInterpolationMode const mode = static_cast<ScalingInterpolationMode>(area->scalingMode);
        if (mode != m_scalingMode)
            m_scalingMode = mode;
        AspectRatioLock const lock = static_cast<AspectRatioLock>(area->aspectRatioLock);
        // While the editor holds KeepAspectRatio, the stored lock does not displace it; it lasts
        // until a setter or a reset chooses another lock.
        if (m_aspectRatioLock != KeepAspectRatio && lock != m_aspectRatioLock) {
            m_aspectRatioLock = lock;
            emitAspectRatioLockChanged();
        }
    }
    if (ColourPreset const* const colour = preset->colourPreset()) {
        if (colour->colourReplace != m_colourReplace)
            m_colourReplace = colour->colourReplace;
        if (colour->colourCorrection != m_colourCorrection)
            m_colourCorrection = colour->colourCorrection;
        if (!(colour->colourLut == m_colourLut))
            m_colourLut = colour->colourLut;
    }

    if (activeChanged) {
        emit activePresetChanged();
        emit notifier()->activePresetChanged();
    }
}

// ---- queries -----------------------------------------------------------------------------------

VideoInputProperties const* HalcytePresetEditor::getVideoInputProperties(VideoInputKey const& key) const
{
    VideoInputEntries::Entry const* const entry = m_inputs.find(key);
    return entry ? entry->properties.get() : nullptr;
}

bool HalcytePresetEditor::isCurrentInputLocked() const
{
    VideoInputEntries::Entry const* const entry = m_inputs.find(m_currentInputKey);
    return entry && entry->locked;
}

// An empty rectangle means that the current input is unknown or has no properties. The region is
// stored as position and size, which is also what this constructor takes.
QRect HalcytePresetEditor::getViewport() const
{
    VideoInputEntries::Entry const* const entry = m_inputs.find(m_currentInputKey);
    if (!entry || !entry->properties)
        return QRect();
    VideoInputProperties const& p = *entry->properties;
    return QRect(p.regionLeft, p.regionTop, p.regionWidth, p.regionHeight);
}

ZoomMode HalcytePresetEditor::getZoomMode() const
{
    VideoInputEntries::Entry const* const entry = m_inputs.find(m_currentInputKey);
    if (!entry || !entry->properties)
        return ZoomMode::Stretch;
    return static_cast<ZoomMode>(entry->properties->inputMode);
}

ColourPreset const* HalcytePresetEditor::getEditColourPreset() const
{
    return m_editPreset ? m_editPreset->colourPreset() : nullptr;
}

// False without an edit preset. A preset that was changed after being applied no longer counts as
// active, since its stored id is then the value for none.
bool HalcytePresetEditor::isPresetActive(unsigned int presetId) const
{
    return m_editPreset && presetEditorActivePresetOf(m_editPreset) == presetId;
}

bool HalcytePresetEditor::aspectRatioIsSameAsCurrent(QRect const& rect) const
{
    // QRect's right and bottom are inclusive, hence the added 1: a rectangle from 0 to 1919 is
    // 1920 wide.
    double const ratio = double(rect.right() - rect.left() + 1) / double(rect.bottom() - rect.top() + 1);
    switch (m_aspectRatioLock) {
    case FreeAspectRatio:
    case KeepAspectRatio:
        return true;
    case AspectRatio4x3:
        // The window is the exact ratio plus or minus 0.01, so sizes rounded to whole pixels still
        // fit: 1366 by 768 gives about 1.7786 and passes as 16:9, while 1280 by 1024 gives 1.25
        // and fits neither. A rectangle with neither width nor height yields no number and fails
        // both tests.
        return ratio >= 1.3233333333333333 && ratio <= 1.3433333333333333;
    case AspectRatio16x9:
        return ratio >= 1.7677777777777777 && ratio <= 1.7877777777777777;
    }
    return false;
}

bool HalcytePresetEditor::isGroupInMask(unsigned int groupId) const
{
    return m_recordedGroups.contains(groupId);
}

// ---- video input -------------------------------------------------------------------------------

template <typename Write>
void HalcytePresetEditor::editInput(VideoInputKey const& key, int field, Write write, bool gated)
{
    VideoInputEntries::Entry* const entry = m_inputs.find(key);
    if (!entry || !entry->properties)
        return;
    setEditField(int(unsigned(field) | entry->fieldModifier));
    write(*entry->properties);
    if (gated)
        gatedCommit(presetEditorPictureGateMs);
    else
        commitNow();
}

// Like the other picture setters below, this narrows the int to 16 bits, so callers must stay
// within -32768 to 32767. These values are gated because they usually come from a control being
// dragged.
void HalcytePresetEditor::setBrightness(VideoInputKey const& key, int value)
{
    editInput(key, pef::BrightnessField, [value](VideoInputProperties& p) { p.brightness = qint16(value); }, true);
}

void HalcytePresetEditor::setContrast(VideoInputKey const& key, int value)
{
    editInput(key, pef::ContrastField, [value](VideoInputProperties& p) { p.contrast = qint16(value); }, true);
}

void HalcytePresetEditor::setHue(VideoInputKey const& key, int value)
{
    editInput(key, pef::HueField, [value](VideoInputProperties& p) { p.hue = qint16(value); }, true);
}

void HalcytePresetEditor::setSaturation(VideoInputKey const& key, int value)
{
    editInput(key, pef::SaturationField, [value](VideoInputProperties& p) { p.saturation = qint16(value); }, true);
}

void HalcytePresetEditor::setVideoRedShadow(VideoInputKey const& key, int value)
{
    editInput(key, pef::RedShadowField, [value](VideoInputProperties& p) { p.redShadow = qint16(value); }, true);
}

void HalcytePresetEditor::setVideoGreenShadow(VideoInputKey const& key, int value)
{
    editInput(key, pef::GreenShadowField, [value](VideoInputProperties& p) { p.greenShadow = qint16(value); }, true);
}

void HalcytePresetEditor::setVideoBlueShadow(VideoInputKey const& key, int value)
{
    editInput(key, pef::BlueShadowField, [value](VideoInputProperties& p) { p.blueShadow = qint16(value); }, true);
}

void HalcytePresetEditor::setVideoRedHighlight(VideoInputKey const& key, int value)
{
    editInput(key, pef::RedHighlightField, [value](VideoInputProperties& p) { p.redHighlight = qint16(value); }, true);
}

void HalcytePresetEditor::setVideoGreenHighlight(VideoInputKey const& key, int value)
{
    editInput(key, pef::GreenHighlightField, [value](VideoInputProperties& p) { p.greenHighlight = qint16(value); }, true);
}

void HalcytePresetEditor::setVideoBlueHighlight(VideoInputKey const& key, int value)
{
    editInput(key, pef::BlueHighlightField, [value](VideoInputProperties& p) { p.blueHighlight = qint16(value); }, true);
}

void HalcytePresetEditor::setDVIInputColourSpace(VideoInputKey const& key, int value)
{
    // The DVI colour space and the HDMI colour format share the one colour-format byte.
    editInput(key, pef::DviColourSpaceField, [value](VideoInputProperties& p) { p.colourFormat = quint8(value); }, false);
}

void HalcytePresetEditor::setDVIInputColourOrdering(VideoInputKey const&, int)
{
}

// Writes the same byte as setDVIInputColourSpace under a different field number, so whichever of
// the two is set last determines the value.
void HalcytePresetEditor::setHdmiColourFormat(VideoInputKey const& key, HdmiColourFormat value)
{
    editInput(key, pef::HdmiColourFormatField, [value](VideoInputProperties& p) { p.colourFormat = quint8(value); }, false);
}

void HalcytePresetEditor::setHdmiQuantisationRange(VideoInputKey const& key, HdmiQuantisationRange value)
{
    editInput(
        key, pef::HdmiQuantisationRangeField, [value](VideoInputProperties& p) { p.quantisationRange = quint8(value); },
        false);
}

// The HDR settings are nested in the input's properties and travel with them: commitEdits sends
// the whole properties object, not the single value. They are committed without a gate.
void HalcytePresetEditor::setHdrFormat(VideoInputKey const& key, quint8 value)
{
    editInput(key, pef::HdrFormatField, [value](VideoInputProperties& p) { p.hdrSettings.hdrFormat = value; }, false);
}

void HalcytePresetEditor::setHdrPqMaxCllOverrideEnabled(VideoInputKey const& key, bool value)
{
    editInput(
        key, pef::PqMaxCllOverrideEnabledField,
        [value](VideoInputProperties& p) { p.hdrSettings.pq.maxCllOverrideEnabled = value; }, false);
}

void HalcytePresetEditor::setHdrPqMaxCllOverride(VideoInputKey const& key, quint16 value)
{
    editInput(
        key, pef::PqMaxCllOverrideField, [value](VideoInputProperties& p) { p.hdrSettings.pq.maxCllOverride = value; },
        false);
}

void HalcytePresetEditor::setHdrPqGain(VideoInputKey const& key, double value)
{
    editInput(key, pef::PqGainField, [value](VideoInputProperties& p) { p.hdrSettings.pq.gain = value; }, false);
}

void HalcytePresetEditor::setHdrPqAutoBrighten(VideoInputKey const& key, bool value)
{
    editInput(
        key, pef::PqAutoBrightenField, [value](VideoInputProperties& p) { p.hdrSettings.pq.autoBrighten = value; }, false);
}

void HalcytePresetEditor::setInputSource(VideoInputKey const& key)
{
    if (key == m_currentInputKey)
        return;
    // A pending edit is sent while the old input is still current. The cached key is not touched
    // here; updateCachedValues adopts it once the edit preset holds the new input.
    setEditField(0);
    PresetFieldCommits::execute<SetInputSourceCommand>(key);
}

// ---- viewport, zoom, active area and scaler ----------------------------------------------------

void HalcytePresetEditor::setViewport(QRect const& rect, Gorvik::Edges edges)
{
    VideoInputEntries::Entry* const entry = m_inputs.editable(m_currentInputKey);
    if (!entry)
        return;
    // The dragged edges select the field and the modifier selects the input, so both become part
    // of the number.
    setEditField(int(unsigned(presetEditorViewportField(int(edges))) | entry->fieldModifier));
    VideoInputProperties& p = *entry->properties;
    p.regionLeft = qint16(rect.left());
    p.regionTop = qint16(rect.top());
    // Converts inclusive corners to a size: left 100 and right 739 give 640.
    p.regionWidth = qint16(rect.right() - rect.left() + 1);
    p.regionHeight = qint16(rect.bottom() - rect.top() + 1);
    gatedCommit(presetEditorPictureGateMs);
}

// Sets the region to the full incoming picture. That size is taken from the entry, so the input
// has to be locked. A region that already covers the picture, starting at 0, 0, sends no new edit.
void HalcytePresetEditor::resetViewport()
{
    VideoInputEntries::Entry* const entry = m_inputs.editable(m_currentInputKey);
    if (!entry || !entry->locked)
        return;
    setEditField(int(unsigned(pef::ViewportOtherField) | entry->fieldModifier));
    VideoInputProperties& p = *entry->properties;
    if (p.regionLeft == 0 && p.regionTop == 0 && p.regionWidth == entry->width && p.regionHeight == entry->height)
        return;
    p.regionLeft = 0;
    p.regionTop = 0;
    p.regionWidth = qint16(entry->width);
    p.regionHeight = qint16(entry->height);
    commitNow();
}

void HalcytePresetEditor::setZoomMode(ZoomMode mode)
{
    VideoInputEntries::Entry* const entry = m_inputs.editable(m_currentInputKey);
    if (!entry)
        return;
    setEditField(int(unsigned(pef::ZoomModeField) | entry->fieldModifier));
    entry->properties->inputMode = quint32(mode);
    commitNow();
}

void HalcytePresetEditor::setActiveArea(QRect const& rect, Gorvik::Edges edges)
{
    // An unchanged rectangle without edges ends the current edit, so what the gate still holds is
    // sent. With edges the drag is still going on, and the pending commit is left alone.
    if (rect == m_activeArea) {
        if (!edges)
            setEditField(0);
        return;
    }
    int const field = presetEditorActiveAreaField(int(edges));
    m_activeArea = rect;
    // Edge combinations with a field of their own are drags and go through the gate. A call
    // without edges, such as a reset or a typed value, has none and is committed at once.
    if (field) {
        setEditField(field);
        gatedCommit(presetEditorPictureGateMs);
    } else {
        setEditField(pef::ActiveAreaOtherField);
        commitNow();
    }
}

void HalcytePresetEditor::setActiveAreaAndAspectRatio(AspectRatioLock lock, QRect const& rect, Gorvik::Edges edges)
{
    // The lock is cached first because the command sent for an active area carries both the
    // rectangle and the lock, so one command can deliver the pair.
    m_aspectRatioLock = lock;
    emitAspectRatioLockChanged();
    setActiveArea(rect, edges);
}

void HalcytePresetEditor::setActiveAreaAspectRatioLock(AspectRatioLock lock)
{
    if (lock == m_aspectRatioLock)
        return;
    setEditField(pef::AspectRatioLockField);
    m_aspectRatioLock = lock;
    emitAspectRatioLockChanged();
    commitNow();
}

// Changes the editor's copy and tells the listeners, but sends no command. The value reaches the
// project with the next active-area or lock commit.
void HalcytePresetEditor::setCachedActiveAreaAspectRatioLock(AspectRatioLock lock)
{
    m_aspectRatioLock = lock;
    emitAspectRatioLockChanged();
}

void HalcytePresetEditor::resetActiveAreaTo(QRect const& rect)
{
    // A fixed ratio that the new rectangle cannot satisfy is given up instead of bending the
    // rectangle. With a 4:3 lock and a canvas of 1920 by 1080, the ratio of about 1.778 lies
    // outside the window, so the lock becomes free. A lock that fits is kept.
    if (m_aspectRatioLock > KeepAspectRatio && !aspectRatioIsSameAsCurrent(rect)) {
        m_aspectRatioLock = FreeAspectRatio;
        emitAspectRatioLockChanged();
    }
    setActiveArea(rect, Gorvik::Edges());
}

void HalcytePresetEditor::resetActiveAreaToCanvas()
{
    // Tested for presence only: the canvas size is used, not the input's, yet without an editable
    // current input the reset does nothing.
    if (!m_inputs.editable(m_currentInputKey))
        return;
    Archive::ConstObjectPtr<CanvasProperties> const canvas = Archive::get(Halcyte::canvasPropertiesTag);
    if (!canvas)
        return;
    QSize const size = canvas->capacity.size;
    resetActiveAreaTo(QRect(0, 0, size.width(), size.height()));
}

void HalcytePresetEditor::resetActiveAreaToInput()
{
    VideoInputEntries::Entry const* const entry = m_inputs.find(m_currentInputKey);
    // Without a locked input the entry's width and height describe no current picture, so nothing
    // is reset.
    if (!entry || !entry->locked)
        return;
    resetActiveAreaTo(QRect(0, 0, entry->width, entry->height));
}

void HalcytePresetEditor::setScalingMode(ScalingInterpolationMode mode)
{
    setEditField(pef::ScalingModeField);
    m_scalingMode = mode;
    commitNow();
}

// ---- colour parameters, spectral output and gains ----------------------------------------------

template <typename Write>
bool HalcytePresetEditor::editColour(int field, bool override, Write write, unsigned int gateMs)
{
    setEditField(override ? field + overrideFieldOffset : field);
    write();
    if (gateMs) {
        gatedCommit(gateMs);
        return true;
    }
    return commitNow();
}

void HalcytePresetEditor::setTemperature(quint16 value, bool override)
{
    editColour(pef::TemperatureField, override, [&] { m_colourParameters.colourSpace.temperature = value; }, 0);
}

void HalcytePresetEditor::setGamma(quint16 value, bool override)
{
    editColour(pef::GammaField, override, [&] { m_colourParameters.colourSpace.gamma = value; }, 0);
}

void HalcytePresetEditor::setLuminance(quint16 value, bool override)
{
    editColour(pef::LuminanceField, override, [&] { m_colourParameters.luminance = value; }, 0);
}

void HalcytePresetEditor::setOverdriveEnabled(bool value, bool override)
{
    editColour(pef::OverdriveField, override, [&] { m_colourParameters.overdriveEnabled = value; }, 0);
}

void HalcytePresetEditor::setBrightnessLimitEnabled(bool value, bool override)
{
    editColour(pef::BrightnessLimitEnabledField, override, [&] { m_colourParameters.brightnessLimitEnabled = value; }, 0);
}

void HalcytePresetEditor::setBrightnessLimitValue(quint16 value, bool override)
{
    editColour(pef::BrightnessLimitValueField, override, [&] { m_colourParameters.brightnessLimit = value; }, 0);
}

void HalcytePresetEditor::setClarivaneEnabled(bool value, bool override)
{
    editColour(pef::ClarivaneEnabledField, override, [&] { m_clarivane.enabled = value; }, 0);
}

// The member pointer lets the setters for double values share one body; the two switches of the
// same structure go to editColour directly.
void HalcytePresetEditor::setSpectralField(int field, bool override, double ClarivaneParameters::*member, double value)
{
    editColour(field, override, [&] { m_clarivane.*member = value; }, 0);
}

void HalcytePresetEditor::setSpectralPreference(double value, bool override)
{
    setSpectralField(pef::SpectralPreferenceField, override, &ClarivaneParameters::spectralPreference, value);
}

void HalcytePresetEditor::setSpectralBoost(double value, bool override)
{
    setSpectralField(pef::SpectralBoostField, override, &ClarivaneParameters::spectralBoost, value);
}

void HalcytePresetEditor::setSpectralBalanceEnabled(bool value, bool override)
{
    editColour(pef::SpectralBalanceEnabledField, override, [&] { m_clarivane.spectralBalanceEnabled = value; }, 0);
}

void HalcytePresetEditor::setRedSpectralBalance(double value, bool override)
{
    setSpectralField(pef::RedSpectralBalanceField, override, &ClarivaneParameters::redSpectralBalance, value);
}

void HalcytePresetEditor::setGreenSpectralBalance(double value, bool override)
{
    setSpectralField(pef::GreenSpectralBalanceField, override, &ClarivaneParameters::greenSpectralBalance, value);
}

void HalcytePresetEditor::setBlueSpectralBalance(double value, bool override)
{
    setSpectralField(pef::BlueSpectralBalanceField, override, &ClarivaneParameters::blueSpectralBalance, value);
}

// The one colour parameter here with a gate, and the longest gate in the editor.
void HalcytePresetEditor::setLowEndBoost(quint16 value, bool override)
{
    editColour(pef::LowEndBoostField, override, [&] { m_colourParameters.lowEndBoost = value; },
               presetEditorLowEndBoostGateMs);
}

void HalcytePresetEditor::setNightveilEnabled(bool value, bool override)
{
    editColour(pef::NightveilField, override, [&] { m_colourParameters.nightveilEnabled = value; }, 0);
}

void HalcytePresetEditor::setExtendedBitDepthEnabled(bool value, bool override)
{
    editColour(pef::ExtendedBitDepthField, override, [&] { m_colourParameters.extendedBitDepthEnabled = value; }, 0);
}

void HalcytePresetEditor::setSolvenorEnabled(bool value, bool override)
{
    editColour(pef::SolvenorField, override, [&] { m_colourParameters.solvenorEnabled = value; }, 0);
}

// The gains are gated like the picture settings. Each setter changes one member of m_gains, and
// the field number tells the commit which gain was edited.
void HalcytePresetEditor::setRedGain(quint16 value, bool override)
{
    editColour(pef::RedGainField, override, [&] { m_gains.red = value; }, presetEditorPictureGateMs);
}

void HalcytePresetEditor::setGreenGain(quint16 value, bool override)
{
    editColour(pef::GreenGainField, override, [&] { m_gains.green = value; }, presetEditorPictureGateMs);
}

void HalcytePresetEditor::setBlueGain(quint16 value, bool override)
{
    editColour(pef::BlueGainField, override, [&] { m_gains.blue = value; }, presetEditorPictureGateMs);
}

void HalcytePresetEditor::setIntensityGain(quint16 value, bool override)
{
    editColour(pef::IntensityGainField, override, [&] { m_gains.intensity = value; }, presetEditorPictureGateMs);
}

// The flag is passed by reference because commitEdits takes no value: it reads the member, which
// must therefore be set before commitNow. The result tells the caller whether the command
// succeeded.
bool HalcytePresetEditor::executeOverrideFlag(int field, bool& flag, bool value)
{
    setEditField(field);
    flag = value;
    return commitNow();
}

bool HalcytePresetEditor::setColourOverridden(bool overridden)
{
    return executeOverrideFlag(pef::ColourOverriddenField, m_colourOverridden, overridden);
}

bool HalcytePresetEditor::setClarivaneOverridden(bool overridden)
{
    return executeOverrideFlag(pef::ClarivaneOverriddenField, m_clarivaneOverridden, overridden);
}

bool HalcytePresetEditor::setColourGainsOverridden(bool overridden)
{
    return executeOverrideFlag(pef::GainsOverriddenField, m_gainsOverridden, overridden);
}

void HalcytePresetEditor::setSelection(unsigned int arrayId, bitvector const& ids)
{
    // A pending override edit still goes to the objects selected when it was made.
    if (m_selectionArray == Halcyte::FIXTURE_ARRAY_ID || m_selectionArray == Halcyte::GROUP_ARRAY_ID)
        setEditField(0);
    // Replaced only after the pending edit has been sent, since commitEdits reads these two
    // members at the moment of sending rather than when the edit was made.
    m_selectionArray = arrayId;
    m_selection = ids;
}

// ---- colour replace, colour correction and LUT -------------------------------------------------

void HalcytePresetEditor::setColourReplaceColourTolerance(qint16 value)
{
    setEditField(pef::ColourReplaceColourToleranceField);
    m_colourReplace.colourTolerance = value;
    gatedCommit(presetEditorColourStageGateMs);
}

void HalcytePresetEditor::setColourReplaceBrightnessTolerance(qint16 value)
{
    setEditField(pef::ColourReplaceBrightnessToleranceField);
    m_colourReplace.brightnessTolerance = value;
    gatedCommit(presetEditorColourStageGateMs);
}

void HalcytePresetEditor::setColourReplaceSoftness(qint16 value)
{
    setEditField(pef::ColourReplaceSoftnessField);
    m_colourReplace.softness = value;
    gatedCommit(presetEditorColourStageGateMs);
}

void HalcytePresetEditor::setColourReplaceStrength(qint16 value)
{
    setEditField(pef::ColourReplaceStrengthField);
    m_colourReplace.strength = value;
    gatedCommit(presetEditorColourStageGateMs);
}

// Gated like the sliders, so that moving through a colour picker does not commit each colour on
// the way.
void HalcytePresetEditor::setColourReplaceSource(QColor const& colour)
{
    setEditField(pef::ColourReplaceSourceField);
    m_colourReplace.sourceColour = presetEditorRgb(colour);
    gatedCommit(presetEditorColourStageGateMs);
}

void HalcytePresetEditor::setColourReplaceTarget(QColor const& colour)
{
    setEditField(pef::ColourReplaceTargetField);
    m_colourReplace.targetColour = presetEditorRgb(colour);
    gatedCommit(presetEditorColourStageGateMs);
}

void HalcytePresetEditor::setColourReplaceChangeHue(bool value)
{
    setEditField(pef::ColourReplaceChangeHueField);
    m_colourReplace.changeHue = value;
    commitNow();
}

void HalcytePresetEditor::setColourReplaceChangeSaturation(bool value)
{
    setEditField(pef::ColourReplaceChangeSaturationField);
    m_colourReplace.changeSaturation = value;
    commitNow();
}

void HalcytePresetEditor::setColourReplaceChangeBrightness(bool value)
{
    setEditField(pef::ColourReplaceChangeBrightnessField);
    m_colourReplace.changeBrightness = value;
    commitNow();
}

void HalcytePresetEditor::setColourReplaceViewMatte(bool value)
{
    setEditField(pef::ColourReplaceViewMatteField);
    m_colourReplace.viewMatte = value;
    commitNow();
}

void HalcytePresetEditor::setColourReplaceMode(ColourReplace::Mode mode)
{
    setEditField(pef::ColourReplaceModeField);
    m_colourReplace.mode = mode;
    commitNow();
}

void HalcytePresetEditor::setColourCorrectionHue(ColourCorrection::Colour colour, qint16 value)
{
    // The index is checked before it is used for the array and the modifier; a value outside the
    // range leaves both the cache and the pending edit untouched.
    if (colour < 0 || colour >= ColourCorrection::ColourCount)
        return;
    // The modifier separates the colours only while the edit is pending. commitEdits strips it and
    // passes the whole correction structure on, along with the plain field number.
    setEditField(int(unsigned(pef::ColourCorrectionHueField) | presetEditorColourModifier(colour)));
    m_colourCorrection.colours[std::size_t(colour)].hue = value;
    gatedCommit(presetEditorColourStageGateMs);
}

void HalcytePresetEditor::setColourCorrectionSaturation(ColourCorrection::Colour colour, qint16 value)
{
    if (colour < 0 || colour >= ColourCorrection::ColourCount)
        return;
    setEditField(int(unsigned(pef::ColourCorrectionSaturationField) | presetEditorColourModifier(colour)));
    m_colourCorrection.colours[std::size_t(colour)].saturation = value;
    gatedCommit(presetEditorColourStageGateMs);
}

void HalcytePresetEditor::setColourCorrectionBrightness(ColourCorrection::Colour colour, qint16 value)
{
    if (colour < 0 || colour >= ColourCorrection::ColourCount)
        return;
    setEditField(int(unsigned(pef::ColourCorrectionBrightnessField) | presetEditorColourModifier(colour)));
    m_colourCorrection.colours[std::size_t(colour)].brightness = value;
    gatedCommit(presetEditorColourStageGateMs);
}

// The offsets are indexed by component and each holds a red, green and blue value, whereas the
// setters above index by colour and change hue, saturation or brightness.
void HalcytePresetEditor::setColourCorrectionRed(ColourCorrection::Component component, qint16 value)
{
    if (component < 0 || component >= ColourCorrection::ComponentCount)
        return;
    setEditField(int(unsigned(pef::ColourCorrectionRedField) | presetEditorColourModifier(component)));
    m_colourCorrection.offsets[std::size_t(component)].red = value;
    gatedCommit(presetEditorColourStageGateMs);
}

void HalcytePresetEditor::setColourCorrectionGreen(ColourCorrection::Component component, qint16 value)
{
    if (component < 0 || component >= ColourCorrection::ComponentCount)
        return;
    setEditField(int(unsigned(pef::ColourCorrectionGreenField) | presetEditorColourModifier(component)));
    m_colourCorrection.offsets[std::size_t(component)].green = value;
    gatedCommit(presetEditorColourStageGateMs);
}

void HalcytePresetEditor::setColourCorrectionBlue(ColourCorrection::Component component, qint16 value)
{
    if (component < 0 || component >= ColourCorrection::ComponentCount)
        return;
    setEditField(int(unsigned(pef::ColourCorrectionBlueField) | presetEditorColourModifier(component)));
    m_colourCorrection.offsets[std::size_t(component)].blue = value;
    gatedCommit(presetEditorColourStageGateMs);
}

// Stored unsigned, so callers pass values from 0 upwards.
void HalcytePresetEditor::setColourLutStrength(qint16 value)
{
    setEditField(pef::ColourLutStrengthField);
    m_colourLut.strength = quint16(value);
    gatedCommit(presetEditorColourStageGateMs);
}

// ---- commit ------------------------------------------------------------------------------------

bool HalcytePresetEditor::commitEdits(int field, int sequence)
{
    unsigned int const id = unsigned(field);
    // The low 16 bits are the field and the high 16 bits the input or colour modifier: 0x40000
    // combined with a field gives back the field here and 0x40000 as the modifier.
    int const low = int(id & 0xFFFFu);
    // One unsigned comparison covers both ends: a number one below firstField gives -1, which
    // becomes 65535 and fails like one that is too high. A foreign field counts as handled.
    if (quint16(low - firstField) > quint16(lastField - firstField))
        return true;
    unsigned int const seq = unsigned(sequence);

    if (low <= pef::LastVideoInputField) {
        unsigned int const modifier = id & 0xFFFF0000u;
        for (auto const& item : m_inputs.all()) {
            // The modifier leads back to the input that was edited, which need not be the current
            // one any more.
            if (item.second.fieldModifier != modifier)
                continue;
            // Internal inputs have no properties to send, so their edits end here. The loop stops
            // at the first matching entry in either case.
            if (item.first.type != VideoInputType::Internal && item.second.properties)
                PresetFieldCommits::execute<SetInputPropertiesCommand>(*item.second.properties, seq);
            break;
        }
        return true;
    }
    if (low <= pef::ActiveAreaOtherField) {
        PresetFieldCommits::execute<SetActiveAreaCommand>(m_activeArea, m_aspectRatioLock, seq);
        return true;
    }
    if (low == pef::AspectRatioLockField) {
        PresetFieldCommits::execute<SetActiveAreaAspectRatioCommand>(m_aspectRatioLock);
        return true;
    }
    if (low == pef::ScalingModeField) {
        PresetFieldCommits::execute<SetScalerModeCommand>(quint32(m_scalingMode));
        return true;
    }
    if (low >= pef::ColourOverriddenField && low <= pef::GainsOverriddenField)
        return PresetFieldCommits::overrideField(low, m_selectionArray, m_selection, m_colourOverridden,
                                                 m_clarivaneOverridden, m_gainsOverridden);
    if (low < pef::ColourReplaceColourToleranceField) {
        // Fields above the three override switches are the shifted copies made by editColour. The
        // offset is taken off again, so colourField sees the same number for both targets and
        // learns the target from the flag.
        bool const override = low > pef::GainsOverriddenField;
        PresetFieldCommits::colourField(override ? low - overrideFieldOffset : low, override, seq, m_selectionArray,
                                        m_selection, m_colourParameters, m_clarivane, m_gains);
        return true;
    }
    PresetFieldCommits::colourStageField(low, seq, m_colourReplace, m_colourCorrection, m_colourLut);
    return true;
}

// ---- resets ------------------------------------------------------------------------------------

void HalcytePresetEditor::commitPendingField()
{
    setEditField(0);
}

void HalcytePresetEditor::resetVideoInputToDefaults(VideoInputKey const& key)
{
    commitPendingField();
    PresetFieldCommits::execute<ResetVideoInputPropertiesToDefaultsCommand>(key);
    commitNow();
}

void HalcytePresetEditor::resetColourToDefaults(bool selectionOnly)
{
    commitPendingField();
    // With selectionOnly the command gets the selected array and ids; without arguments it
    // addresses the edit preset's own colour parameters.
    if (selectionOnly)
        PresetFieldCommits::execute<ResetColourParametersCommand>(m_selectionArray, m_selection);
    else
        PresetFieldCommits::execute<ResetColourParametersCommand>();
}

void HalcytePresetEditor::resetColourCorrectionColourToDefaults(ColourCorrection::Colour colour)
{
    commitPendingField();
    PresetFieldCommits::execute<ResetColourCorrectionColourCommand>(colour);
}

void HalcytePresetEditor::resetColourCorrectionRgbOffsetsToDefaults(ColourCorrection::Component component)
{
    commitPendingField();
    PresetFieldCommits::execute<ResetColourCorrectionRgbOffsetsCommand>(component);
}

// The cached correction is not touched here. It follows when the edit preset changes and
// updateCachedValues compares the two.
void HalcytePresetEditor::resetColourCorrectionToDefaults()
{
    commitPendingField();
    PresetFieldCommits::execute<ResetColourCorrectionCommand>();
}

void HalcytePresetEditor::resetColourReplaceToDefaults()
{
    commitPendingField();
    PresetFieldCommits::execute<SetColourReplaceResetCommand>();
}

void HalcytePresetEditor::resetColourLutToDefaults()
{
    commitPendingField();
    PresetFieldCommits::execute<ResetColourLutCommand>();
}

// ---- kind mask, recorded groups, modes and recording -------------------------------------------

void HalcytePresetEditor::emitKindMaskChanged()
{
    // Announced twice, for listeners of the editor and for those of its notifier; the second form
    // carries the mask as a plain number.
    emit kindMaskChanged(m_kindMask);
    emit notifier()->kindMaskChanged(unsigned(int(m_kindMask)));
}

void HalcytePresetEditor::emitAspectRatioLockChanged()
{
    emit aspectRatioLockChanged();
    emit notifier()->aspectRatioLockChanged();
}

void HalcytePresetEditor::setMask(Preset::Kinds mask)
{
    if (mask == m_kindMask)
        return;
    m_kindMask = mask;
    emitKindMaskChanged();
    // The warning depends on the record mode, the kinds and the recorded groups, so a change of
    // the mask alone may raise or remove it.
    m_recordedGroups.updateWarning(m_recordMode, m_kindMask);
}

void HalcytePresetEditor::setGroupMask(bitvector const& groupIds)
{
    // Replaces the whole set, whereas setGroupInMask adds or removes a single group.
    m_recordedGroups.setAll(groupIds);
    m_recordedGroups.updateWarning(m_recordMode, m_kindMask);
}

void HalcytePresetEditor::setGroupInMask(unsigned int groupId, bool inMask)
{
    m_recordedGroups.set(groupId, inMask);
    m_recordedGroups.updateWarning(m_recordMode, m_kindMask);
}

void HalcytePresetEditor::enterGraviskMode()
{
    // Saved before the early return, so that exitGraviskMode finds the right mask even when
    // nothing has to change. Enter and exit must alternate: a second enter would save the reduced
    // mask and lose the operator's choice.
    m_savedKindMask = m_kindMask;
    if (m_kindMask == Preset::Kinds(Preset::GraviskKind))
        return;
    m_kindMask = Preset::GraviskKind;
    emitKindMaskChanged();
    m_recordedGroups.updateWarning(m_recordMode, m_kindMask);
}

void HalcytePresetEditor::exitGraviskMode()
{
    // Restores the mask from before the mode: colour and position become the single kind on entry
    // and come back here. The saved mask is then emptied, so a further exit without an enter would
    // leave no kinds selected.
    if (m_savedKindMask != m_kindMask) {
        m_kindMask = m_savedKindMask;
        emitKindMaskChanged();
        m_recordedGroups.updateWarning(m_recordMode, m_kindMask);
    }
    m_savedKindMask = Preset::Kinds();
}

void HalcytePresetEditor::enterRecordPresetMode()
{
    // The mode changes no data; it is one of the inputs to the warning, which is therefore
    // evaluated on entering and on leaving.
    m_recordMode = true;
    m_recordedGroups.updateWarning(m_recordMode, m_kindMask);
}

void HalcytePresetEditor::exitRecordPresetMode()
{
    m_recordMode = false;
    m_recordedGroups.updateWarning(m_recordMode, m_kindMask);
}

bool HalcytePresetEditor::record(double number)
{
    // An edit made just before recording belongs in the recording.
    commitPendingField();
    // The ids are copied into a set that the command takes over, so the editor's own groups stay
    // selected for the next recording.
    std::set<unsigned int> groups(m_recordedGroups.ids());
    return PresetFieldCommits::execute<RecordPresetCommand>(number, m_kindMask, std::move(groups));
}
