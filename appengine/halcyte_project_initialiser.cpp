/*
 * Compares the project's shared objects, its presets and its inputs with what the
 * PlatformDefinition reports, and writes back the differences. canLoadProject is a read-only gate
 * that can refuse the project, while the initialise steps repair what they find. The steps pass
 * nothing to each other directly: each reads its objects anew through the edit context, and that
 * is how the video, input and preset steps come to work with the capacity the canvas step left. A
 * step whose main object is missing does nothing.
 */
#include "halcyte_project_initialiser.h"

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/gravisk/gravisk_input_properties.h>
#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/video_input_preset.h>
#include <halcyte_objects/video/video_input_state.h>
#include <halcyte_objects/video/video_mode_state.h>
#include <halcyte_objects/video/video_properties.h>
#include <halcyte_objects/video/video_timing_state.h>

#include <archive/archive_types.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <gorvik_core/smart_ptr.h>

#include <QObject>
#include <QRect>
#include <QString>

namespace {

// Zoom modes of a video input part that need the platform's zoom capability.
constexpr quint32 initialiserZoomOneToOne = 0;
constexpr quint32 initialiserZoomFill = 2;
// The replacement for a mode the platform can't do. initialiserNeedsZoomCapability is false for
// it, so a later run leaves it alone.
constexpr quint32 initialiserZoomStretch = 3;
// A live-control protocol code that no platform knows.
constexpr quint32 initialiserUnknownProtocol = 4;
// The target type every new input's dynamic-calibration targets are given.
constexpr quint8 initialiserInputTargetsType = 3;

template <typename T>
Archive::ConstObjectPtr<T> initialiserRead(Archive::TypedObjectTag<T> const& tag)
{
    return Archive::ConstObjectPtr<T>(Archive::getFromContext(tag));
}

// The canvas, video property, edit preset and live-control code calls this only once a read has
// shown that something must change, which keeps objects that already fit out of the edit.
template <typename T>
Archive::ObjectPtr<T> initialiserModify(Archive::TypedObjectTag<T> const& tag)
{
    return Archive::ObjectPtr<T>(Archive::getMod(tag));
}

// The platform's limits are compared with the real rate, not the nominal one: 60 marked fractional
// counts as 60 * 1000 / 1001, about 59.94, and so falls below a minimum of 60.
double initialiserEffectiveRate(FrameRate const& rate)
{
    return rate.fractional ? rate.rate * 1000.0 / 1001.0 : rate.rate;
}

bool initialiserNeedsZoomCapability(quint32 mode)
{
    return mode == initialiserZoomOneToOne || mode == initialiserZoomFill;
}

// Whether an area reaches past the canvas on the right or at the bottom.
bool initialiserAreaBeyondCanvas(QRect const& area, QSize const& canvas)
{
    // QRect's right() is x + width - 1, so >= catches the first column outside. On a 1920 by 1080
    // canvas, QRect(0, 0, 1920, 1080) ends at 1919 and 1079 and fits; moved right by one it ends
    // at 1920 and doesn't. The left and top edges aren't looked at.
    return area.right() >= canvas.width() || area.bottom() >= canvas.height();
}

} // namespace

// The definition is kept by reference and must outlive this object.
HalcyteProjectInitialiser::HalcyteProjectInitialiser(PlatformDefinition const& definition, bool offline)
    : m_definition(definition)
    , m_offline(offline)
{
}

// On success `error` is left untouched, so callers must go by the return value and not by an empty
// text.
bool HalcyteProjectInitialiser::canLoadProject(QString& error) const
{
    Archive::ConstObjectPtr<CanvasProperties> const canvas = initialiserRead<CanvasProperties>(Halcyte::canvasPropertiesTag);
    if (canvas && canvas->interpolated && !m_definition.hasCapability(PlatformDefinition::PixelInterpolation)) {
        error = QObject::tr("This hardware doesn't support pixel interpolation.");
        return false;
    }
    if (!m_definition.hasCapability(PlatformDefinition::SubFixtures)) {
        Archive::TypedObjectIterator<FixtureTemplate> templates(
            Archive::getIteratorFromContext(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, Archive::CurrentDatabase));
        // The templates are searched, not the placed fixtures, so one root node or subdevice
        // template is enough to refuse the project even when no fixture uses it.
        while (templates.next()) {
            FixtureClass const fixtureClass = templates->fixtureClass();
            if (fixtureClass == FixtureClass::RootNode || fixtureClass == FixtureClass::Subdevice) {
                error = QObject::tr("This hardware doesn't support sub-fixtures.");
                return false;
            }
        }
    }
    // When any angle is allowed the two scans below can't fail and are skipped. A new rule that
    // isn't about angles must go above this return, or it won't run on such platforms.
    if (m_definition.getPanelRotationMode() == PlatformDefinition::PanelRotationMode::AnyAngle)
        return true;
    Archive::TypedObjectIterator<Fixture> fixtures(
        Archive::getIteratorFromContext(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    while (fixtures.next()) {
        if (!m_definition.isPanelAngleSupported(fixtures->rotation())) {
            error = QObject::tr("This hardware cannot load a project with rotated panels.");
            return false;
        }
    }
    Archive::TypedObjectIterator<Preset> presets(
        Archive::getIteratorFromContext(Halcyte::PRESET_ARRAY_ID, Archive::CurrentDatabase));
    while (presets.next()) {
        PositionPreset const* position = presets->positionPreset();
        if (!position)
            continue;
        // Rotations stored in presets count as well: a project whose fixtures all stand at
        // supported angles now is still refused when one of its presets holds an unsupported one.
        for (auto const& entry : position->transformations()) {
            if (!m_definition.isPanelAngleSupported(entry.second.rotation)) {
                error = QObject::tr("This hardware cannot load a project with rotated groups.");
                return false;
            }
        }
    }
    return true;
}

void HalcyteProjectInitialiser::initialiseProject() const
{
    // Must stay first. If it ran later, the non-nominal flag, the edit preset's active area and
    // the presets' enabled flags would be judged against a capacity that is then replaced.
    initialiseCanvas();
    initialiseVideoProperties();
    initialiseVideoModeState();
    initialiseVideoInputs();
    initialiseGenlockSources();
    initialisePresets();
    initialiseLiveControl();
}

void HalcyteProjectInitialiser::initialiseCanvas() const
{
    Archive::ConstObjectPtr<CanvasProperties> const canvas = initialiserRead<CanvasProperties>(Halcyte::canvasPropertiesTag);
    if (!canvas)
        return;
    CanvasCapacity const& capacity = canvas->capacity;
    // Negative sizes are ruled out before the platform is asked. An unset QSize, which is -1 by
    // -1, therefore doesn't reach supportsCanvasCapacity and gets the nominal capacity.
    bool const capacityFits = capacity.size.width() >= 0 && capacity.size.height() >= 0
        && m_definition.supportsCanvasCapacity(capacity);
    // canLoadProject refuses a project in this state, so the repair matters to callers that run
    // the steps without that check.
    bool const dropInterpolation = canvas->interpolated
        && !m_definition.hasCapability(PlatformDefinition::PixelInterpolation);
    if (capacityFits && !dropInterpolation)
        return;
    Archive::ObjectPtr<CanvasProperties> const changed = initialiserModify<CanvasProperties>(Halcyte::canvasPropertiesTag);
    if (!capacityFits)
        changed->capacity = m_definition.getNominalCanvasCapacity();
    if (dropInterpolation)
        changed->interpolated = false;
}

void HalcyteProjectInitialiser::initialiseVideoProperties() const
{
    Archive::ConstObjectPtr<VideoProperties> const video = initialiserRead<VideoProperties>(Halcyte::videoPropertiesTag);
    if (!video)
        return;
    Archive::ConstObjectPtr<CanvasProperties> const canvas = initialiserRead<CanvasProperties>(Halcyte::canvasPropertiesTag);

    unsigned int const maximumDelay = m_definition.getMaximumFrameDelay();
    // A delay equal to the maximum is kept: with a maximum of 4, a stored 4 stays and 5 becomes 4.
    bool const clampDelay = video->frameDelay > maximumDelay;
    bool const dropLowLatency = video->lowLatencyEnabled
        && !m_definition.hasCapability(PlatformDefinition::LowLatencyMode);
    // The field after low latency records whether the canvas is not the
    // platform's nominal one, which makes the processor bypass its front end.
    bool const nonNominal = canvas ? m_definition.forcesLowLatency(canvas->capacity) : video->ultraLowLatencyEnabled;
    // Without canvas properties nonNominal is the stored flag itself, so nothing changes. With
    // them the flag follows the capacity in both directions, and is switched off again once the
    // canvas is nominal.
    bool const changeNonNominal = nonNominal != video->ultraLowLatencyEnabled;
    // A copy: the source and the rate are corrected in it and put back together by one
    // setGenlockSettings call, if either of them had to change.
    GenlockSettings genlock = video->genlockSettings();
    bool const replaceSource = !m_definition.supportsGenlockSource(genlock.source);
    double const rate = initialiserEffectiveRate(genlock.frameRate);
    bool const replaceRate = rate < m_definition.getMinimumFrameRate() || rate > m_definition.getMaximumFrameRate();
    if (!clampDelay && !dropLowLatency && !changeNonNominal && !replaceSource && !replaceRate)
        return;

    Archive::ObjectPtr<VideoProperties> const changed = initialiserModify<VideoProperties>(Halcyte::videoPropertiesTag);
    if (clampDelay)
        changed->frameDelay = quint8(maximumDelay);
    if (dropLowLatency)
        changed->lowLatencyEnabled = false;
    if (changeNonNominal)
        changed->ultraLowLatencyEnabled = nonNominal;
    if (replaceSource)
        genlock.source = m_definition.getDefaultGenlockSource();
    // A rate below the minimum also goes to the maximum, not to the nearest limit: with limits of
    // 24 and 60, both 12 and 75 become a non-fractional 60.
    if (replaceRate)
        genlock.frameRate = FrameRate{m_definition.getMaximumFrameRate(), false};
    if (replaceSource || replaceRate)
        changed->setGenlockSettings(genlock);
}

void HalcyteProjectInitialiser::initialiseVideoModeState() const
{
    // The stored pattern is overwritten without being read, so the one the project was saved with
    // doesn't survive.
    Archive::ObjectPtr<VideoModeState> const state = initialiserModify<VideoModeState>(Halcyte::videoModeStateTag);
    if (state)
        state->testPatternOrFrame = m_definition.getDefaultTestPattern();
}

void HalcyteProjectInitialiser::initialiseVideoInputs() const
{
    // Without an edit preset the step ends here, and the inputs get no live state either.
    Archive::ConstObjectPtr<Preset> const stored = initialiserRead<Preset>(Halcyte::editPresetTag);
    if (!stored)
        return;
    bool const zoomAvailable = m_definition.hasCapability(PlatformDefinition::ActiveAreaBeyondCanvasOrigin);
    Archive::ObjectPtr<Preset> editPreset;
    // Takes the edit preset for editing on the first call and returns the same object afterwards,
    // so a preset that already fits isn't taken at all.
    auto const edited = [&]() -> Preset& {
        if (!editPreset)
            editPreset = initialiserModify<Preset>(Halcyte::editPresetTag);
        return *editPreset;
    };
    // Once editing has begun, reads must come from the edited object, because `stored` may still
    // show the contents from before the loop's own changes.
    auto const current = [&]() -> Preset const& { return editPreset ? *editPreset : *stored; };

    for (VideoInputKey const& key : m_definition.getVideoInputs()) {
        VideoInputPreset const* part = current().videoInputPreset(key);
        if (!part) {
            smart_ptr<VideoInputPreset> added(new VideoInputPreset);
            added->properties = VideoInputProperties(key);
            edited().swapContents(added);
        } else if (!zoomAvailable && initialiserNeedsZoomCapability(part->properties.inputMode)) {
            // The part is looked up again through edited(), because `part` may point into the
            // read-only object.
            edited().videoInputPreset(key)->properties.inputMode = initialiserZoomStretch;
        }
        // An input that already has calibration properties keeps them; the defaults fill gaps
        // only. `properties` is a copy, so changing its targets leaves defaultInputProperties as
        // it was.
        GraviskPreset const* calibration = current().graviskPreset();
        if (calibration && !calibration->getInputProperties(key)) {
            Gravisk::InputProperties properties = Gravisk::defaultInputProperties;
            properties.targets.setTargetsType(Gravisk::RgbTargets(initialiserInputTargetsType));
            edited().graviskPreset()->setInputProperties(key, properties);
        }
        // A state is added for each platform input without a search for an existing one, so the
        // step counts on the array holding none for these inputs yet.
        auto* state = new VideoInputState;
        state->key = key;
        Archive::ObjectId id = Archive::NoId;
        Archive::addObject(Halcyte::VIDEO_INPUT_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(state),
                           Archive::CurrentDatabase);
    }

    if (!m_definition.supportsVideoInput(current().currentInputKey()))
        edited().setCurrentInputKey(m_definition.getDefaultVideoInput());

    Archive::ConstObjectPtr<CanvasProperties> const canvas = initialiserRead<CanvasProperties>(Halcyte::canvasPropertiesTag);
    ActiveAreaPreset const* area = current().activeAreaPreset();
    if (!canvas || !area)
        return;
    QSize const size = canvas->capacity.size;
    if (!initialiserAreaBeyondCanvas(area->activeArea, size))
        return;
    // An area that is too large is replaced by the whole canvas, not clipped: at 1920 by 1080,
    // QRect(100, 0, 1900, 1080) ends at column 1999 and becomes QRect(0, 0, 1920, 1080). The lock
    // goes too, as the new area has the canvas's proportions and not the locked ones.
    ActiveAreaPreset* changed = edited().activeAreaPreset();
    changed->activeArea = QRect(0, 0, size.width(), size.height());
    changed->aspectRatioLock = 0;
}

void HalcyteProjectInitialiser::initialiseGenlockSources() const
{
    if (m_offline)
        return;
    std::vector<VideoInputKey> const sources = m_definition.getGenlockSources();
    if (sources.empty())
        return;
    Archive::ObjectPtr<VideoTimingState> const timing = initialiserModify<VideoTimingState>(Halcyte::videoTimingStateTag);
    if (!timing)
        return;
    // A negative rate, which no real source can have, marks the timing as unknown.
    for (VideoInputKey const& key : sources)
        timing->setFrameRate(key, -1.0);
}

void HalcyteProjectInitialiser::initialisePresets() const
{
    Archive::ConstObjectPtr<CanvasProperties> const canvas = initialiserRead<CanvasProperties>(Halcyte::canvasPropertiesTag);
    // Without canvas properties the size is -1 by -1. An ordinary active area then counts as
    // beyond the canvas, and its preset is disabled.
    QSize const size = canvas ? canvas->capacity.size : QSize();
    bool const zoomAvailable = m_definition.hasCapability(PlatformDefinition::ActiveAreaBeyondCanvasOrigin);
    Archive::TypedModObjectIterator<Preset> presets(
        Archive::getModIterator(Halcyte::PRESET_ARRAY_ID, Archive::CurrentDatabase));
    while (presets.next()) {
        // initialiseVideoInputs repairs the edit preset; the presets here are only enabled or
        // disabled, and their contents stay as stored.
        if (presets->getObjectId() == Halcyte::editPresetTag.getObjId())
            continue;
        VideoInputKey const key = presets->currentInputKey();
        VideoInputPreset const* part = presets->videoInputPreset(key);
        // Worked out from the platform alone and not from the stored flag, so a preset disabled
        // for one platform is enabled again on another that can show it. The rules below can only
        // turn it off, so one failure is enough.
        bool enabled = !part || zoomAvailable || !initialiserNeedsZoomCapability(part->properties.inputMode);
        if (ActiveAreaPreset const* area = presets->activeAreaPreset())
            enabled = enabled && !initialiserAreaBeyondCanvas(area->activeArea, size);
        if (key.type != VideoInputType::Internal)
            enabled = enabled && m_definition.supportsVideoInput(key);
        // The preset is taken for editing only when the flag differs.
        if (presets->enabled != enabled)
            presets.getMod()->enabled = enabled;
    }
}

void HalcyteProjectInitialiser::initialiseLiveControl() const
{
    Archive::ConstObjectPtr<LiveControlProfile> const profile =
        initialiserRead<LiveControlProfile>(Halcyte::liveControlProfileTag);
    if (!profile)
        return;
    quint32 const protocol = profile->protocol;
    // Three protocols each depend on their own capability and the unknown code fails everywhere; a
    // value that is none of these four counts as available.
    bool const unavailable = (protocol == LiveControlProfile::Dmx
                              && !m_definition.hasCapability(PlatformDefinition::LiveControlDmx))
        || (protocol == LiveControlProfile::ArtNet && !m_definition.hasCapability(PlatformDefinition::LiveControlArtNet))
        || (protocol == LiveControlProfile::Sacn && !m_definition.hasCapability(PlatformDefinition::LiveControlSacn))
        || protocol == initialiserUnknownProtocol;
    if (!unavailable)
        return;
    Archive::ObjectPtr<LiveControlProfile> const changed =
        initialiserModify<LiveControlProfile>(Halcyte::liveControlProfileTag);
    // The whole profile is reset, not just the protocol, so a universe and start address chosen
    // for the lost protocol don't carry over. The assignment is given only the template part of
    // the defaults; the four fields after it are set one by one.
    LiveControlProfile const defaults;
    *changed = static_cast<LiveControlProfileTemplate const&>(defaults);
    changed->protocol = defaults.protocol;
    changed->universe = defaults.universe;
    changed->startAddress = defaults.startAddress;
    changed->enabled = defaults.enabled;
}
