/*
 * Completes a project's set of well-known objects and, for a new project, writes the chosen
 * settings into them. addMissingObjects goes through the tags one by one, adding an object only
 * where the place is empty, with the conversions of older layouts run between these additions at
 * points where what they need exists. createDefaultProject then changes those same objects and
 * throws if one it needs is missing, so it must run second. Both share the caller's edit context
 * and commit nothing themselves.
 */
#include "project_defaults.h"

#include "project_migration.h"

#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/colour_processing/colour_lut_3d_data.h>
#include <halcyte_objects/colour_processing/colour_parameters.h>
#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/colour_processing/colour_space.h>
#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/data_model/new_project_data.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/remote_app_state.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/failover/failover_network_state.h>
#include <halcyte_objects/failover/failover_properties.h>
#include <halcyte_objects/failover/fallback_frame.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture/fixture_errors.h>
#include <halcyte_objects/frame_store/frame_store_directory.h>
#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/gravisk/gravisk_state.h>
#include <halcyte_objects/ivra/ivra_adjacent_fixtures.h>
#include <halcyte_objects/ivra/ivra_mode_data.h>
#include <halcyte_objects/ivra/ivra_mode_state.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_state.h>
#include <halcyte_objects/live_control/live_control_value.h>
#include <halcyte_objects/output_colorimetry/output_colorimetry_state.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/panel/panel_output_state.h>
#include <halcyte_objects/panel/panel_progress.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/edit_preset.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset_directory.h>
#include <halcyte_objects/project/gui_state.h>
#include <halcyte_objects/project/ip_control_profile.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/quib/quib_configuration.h>
#include <halcyte_objects/spectral_preview/spectral_preview_output.h>
#include <halcyte_objects/spectral_preview/spectral_preview_panel_info_directory.h>
#include <halcyte_objects/spectral_preview/spectral_preview_ui_params.h>
#include <halcyte_objects/stacking/stacking_communication_state.h>
#include <halcyte_objects/stacking/stacking_member_state.h>
#include <halcyte_objects/stacking/stacking_properties.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>
#include <halcyte_objects/usage/group_usage_tracker.h>
#include <halcyte_objects/usage/video_input_usage_tracker.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/camera_state.h>
#include <halcyte_objects/video/test_pattern_properties.h>
#include <halcyte_objects/video/video_mode_state.h>
#include <halcyte_objects/video/video_pipeline_state.h>
#include <halcyte_objects/video/video_properties.h>
#include <halcyte_objects/video/video_snapshot_state.h>
#include <halcyte_objects/video/video_timing_state.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <gorvik_core/smart_ptr.h>

#include <QCoreApplication>
#include <QObject>
#include <QRect>

#include <functional>

namespace {

// The genlock source ultra-low latency needs: the active input.
constexpr VideoInputKey defaultsActiveInputKey{VideoInputType::Internal, 2};
// The colour part of the edit preset applies to no particular scope.
constexpr Archive::ObjectTag defaultsNoScope{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
constexpr qint32 defaultsFirstLayerZValue = -100;
// This mask and the next each test a single bit of the platform's capability flags: flags of
// 0xA00000 have both set, flags of 0x200000 only this one.
constexpr unsigned int defaultsCableRedundancyFlag = 0x200000;
constexpr unsigned int defaultsFailoverFlag = 0x800000;

// Adds the object made by `make` at the tag's place unless an object of
// class T, the class the tag names, is there already (as the edit context
// sees it). An object of another class there is damage, not a missing object.
template <typename T>
void defaultsEnsure(Archive::TypedObjectTag<T> const& tag,
                    std::function<typename Archive::TypedObjectTag<T>::Object*()> const& make)
{
    // Read as the base class first, so that an empty place can be told from one holding an object
    // of another class; a typed read alone would give null for both.
    Archive::ConstObjectPtr<Archive::ObjectBase> const present(
        Archive::getFromContext(tag.getArrayId(), tag.getObjId(), tag.getDbId()));
    if (Archive::ConstObjectPtr<T>(present))
        return;
    if (present)
        throw ProjectDefaults::MisplacedObject{tag.getArrayId(), tag.getObjId(), present->getInstanceTag(),
                                               T::_getClassTag()};
    // addObject takes the id as a variable it can write to, hence the copy; here it names the
    // exact place to fill.
    Archive::ObjectId id = tag.getObjId();
    Archive::addObject(tag.getArrayId(), id, Archive::ObjectPtr<Archive::ObjectBase>(make()), Archive::CurrentDatabase);
}

// For classes whose default constructor already gives the project default.
template <typename T>
void defaultsEnsure(Archive::TypedObjectTag<T> const& tag)
{
    defaultsEnsure(tag, [] { return new T; });
}

// The capacity is the platform's nominal one; for a new project createDefaultProject replaces it
// and the HDR setting. The caller takes ownership of the returned object, as with the other makers
// here.
CanvasProperties* defaultsCanvas(PlatformDefinition const& definition)
{
    auto* canvas = new CanvasProperties;
    canvas->capacity = definition.getNominalCanvasCapacity();
    canvas->interpolated = false;
    canvas->pixelPitch = 1.0;
    canvas->units = CanvasUnit::Pixels;
    canvas->hdrEnabled = true;
    canvas->gridColour = Qt::black;
    canvas->gridSpacing = 10;
    canvas->backgroundScale = 1.0;
    canvas->backgroundPosition = QPointF(0, 0);
    canvas->backgroundVisible = true;
    canvas->canvasEditsEnabled = true;
    canvas->groupNamesVisible = false;
    return canvas;
}

VideoProperties* defaultsVideo(PlatformDefinition const& definition)
{
    auto* video = new VideoProperties;
    video->colourSpace = Rec709ColourSpace();
    // The settings are read, changed and written back whole, so that the fields other than the
    // source keep the values VideoProperties gave them.
    GenlockSettings genlock = video->genlockSettings();
    genlock.source = definition.getDefaultGenlockSource();
    video->setGenlockSettings(genlock);
    return video;
}

// Builds the preset with its colour, position, active area and calibration parts. The active area
// is left at its constructed value here, since the canvas size is only written by
// createDefaultProject. The name is translated once and stored, so it stays in the language in use
// at creation.
EditPreset* defaultsEditPreset()
{
    auto* preset = new EditPreset;
    preset->name = QCoreApplication::translate("QObject", "Edit preset");
    smart_ptr<ColourPreset> colour(new ColourPreset);
    ColourParameters parameters;
    parameters.colourSpace = Rec709ColourSpace();
    colour->setColourParameters(defaultsNoScope, parameters);
    preset->swapContents(colour);
    smart_ptr<PositionPreset> position(new PositionPreset);
    preset->swapContents(position);
    smart_ptr<ActiveAreaPreset> activeArea(new ActiveAreaPreset);
    preset->swapContents(activeArea);
    smart_ptr<GraviskPreset> calibration(new GraviskPreset);
    preset->swapContents(calibration);
    return preset;
}

IvraModeData* defaultsIvraMode()
{
    auto* mode = new IvraModeData;
    mode->seamCorrection = true;
    mode->moduleCms = true;
    mode->hideAdjustments = true;
    mode->fineControls = false;
    mode->modes = 0x3C;
    return mode;
}

// A project without layers gets one, holding every fixture.
void defaultsEnsureLayer()
{
    // One layer of whatever content is enough to leave everything alone: fixtures that name a
    // missing layer are not reassigned here.
    if (Archive::getIteratorFromContext(Halcyte::LAYER_ARRAY_ID, Archive::CurrentDatabase).next())
        return;
    auto* layer = new Layer;
    layer->setName(QCoreApplication::translate("QApplication", "Layer 1"));
    layer->setZValue(defaultsFirstLayerZValue);
    // The layer lists what it holds, as every layer does: a layer whose
    // fixtures name it but that does not list them does not fit together.
    Archive::TypedObjectIterator<Fixture> held(
        Archive::getIteratorFromContext(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    while (held.next())
        layer->addFixture(held->getObjectId());
    // NoId lets the array choose the id, which addObject writes back. Since it is known only from
    // then on, the fixtures need a second walk: with fixtures 0 and 4, the first walk makes the
    // layer list {0, 4} and the second sets the new id in both.
    Archive::ObjectId layerId = Archive::NoId;
    Archive::addObject(Halcyte::LAYER_ARRAY_ID, layerId, Archive::ObjectPtr<Archive::ObjectBase>(layer),
                       Archive::CurrentDatabase);
    Archive::TypedModObjectIterator<Fixture> fixtures(
        Archive::getModIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    while (fixtures.next())
        fixtures.getMod()->setLayerId(layerId);
}

// Adds the objects that describe the running system rather than the project's content. Each call
// stands alone, and only the panel network state needs a maker, for its trunk count.
void defaultsEnsureLiveState(PlatformDefinition const& definition)
{
    defaultsEnsure(Halcyte::videoModeStateTag);
    defaultsEnsure(Halcyte::configuredFixturesTag);
    defaultsEnsure(Halcyte::panelProgressTag);
    defaultsEnsure(Halcyte::panelNetworkStateTag,
                   [&] { return new PanelNetworkState(int(definition.getTrunkCount())); });
    defaultsEnsure(Halcyte::videoTimingStateTag);
    defaultsEnsure(Halcyte::liveControlStateTag);
    defaultsEnsure(Halcyte::ivraModeStateTag);
    defaultsEnsure(Halcyte::ivraAdjacentFixturesTag);
    defaultsEnsure(Halcyte::remoteAppStateTag);
    defaultsEnsure(Halcyte::videoSnapshotStateTag);
    defaultsEnsure(Halcyte::videoPipelineStateTag);
    defaultsEnsure(Halcyte::panelOutputStateTag);
    defaultsEnsure(Halcyte::cameraStateTag);
    defaultsEnsure(Halcyte::graviskStateTag);
    defaultsEnsure(Halcyte::failoverNetworkStateTag);
    defaultsEnsure(Halcyte::fixtureErrorsTag);
    defaultsEnsure(Halcyte::outputColorimetryStateTag);
    defaultsEnsure(Halcyte::videoInputUsageTag);
    defaultsEnsure(Halcyte::fixtureUsageTag);
    defaultsEnsure(Halcyte::groupUsageTag);
    defaultsEnsure(Halcyte::stackingMemberStateTag);
    defaultsEnsure(Halcyte::stackingCommunicationStateTag);
    defaultsEnsure(Halcyte::spectralPreviewUiParamsTag);
    defaultsEnsure(Halcyte::spectralPreviewOutputTag);
}

// One value per control of the live-control profile; the control array is
// live and empty after opening, so nothing is looked up first.
void defaultsAddLiveControlValues()
{
    // Read through the edit context because the profile may have been added moments ago by
    // addMissingObjects and not be committed yet.
    Archive::ConstObjectPtr<LiveControlProfile> const profile(Archive::getFromContext(Halcyte::liveControlProfileTag));
    if (!profile)
        return;
    for (unsigned int i = 0; i < profile->count(); ++i) {
        auto* value = new LiveControlValue;
        value->initFromProfile(*profile, i);
        // The object id is the control's index in the profile, so a profile of 3 controls fills
        // ids 0, 1 and 2.
        Archive::ObjectId id = i;
        Archive::addObject(Halcyte::CONTROL_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(value),
                           Archive::CurrentDatabase);
    }
}

// Gives the changeable object at the tag, never null: a missing one is thrown as a find error,
// which ProjectDatabaseInitialisation::initialise turns into its refusal text.
template <typename T>
Archive::ObjectPtr<T> defaultsModify(Archive::TypedObjectTag<T> const& tag)
{
    Archive::ObjectPtr<T> object(Archive::getMod(tag));
    if (!object)
        throw Archive::archive_exception(Archive::FindError, tag.getObjId(), tag.getArrayId(), Archive::CurrentDatabase);
    return object;
}

} // namespace

namespace ProjectDefaults {

void addMissingObjects(bool ownsLiveState, PlatformDefinition const& definition)
{
    defaultsEnsure(Halcyte::canvasPropertiesTag, [&] { return defaultsCanvas(definition); });
    defaultsEnsure(Halcyte::videoPropertiesTag, [&] { return defaultsVideo(definition); });
    defaultsEnsure(Halcyte::liveControlProfileTag);
    defaultsEnsure(Halcyte::ipControlProfileTag);
    defaultsEnsure(Halcyte::stackingPropertiesTag);
    defaultsEnsure(Halcyte::guiStateTag);
    // A plain preset there is an older project's edit preset, converted by
    // the validation.
    defaultsEnsure(Halcyte::editPresetTag, [] { return defaultsEditPreset(); });
    defaultsEnsure(Halcyte::presetDirectoryTag);
    // Must exist before convertLegacyFrameImage below, which enters the image in this directory
    // and throws when there is none.
    defaultsEnsure(Halcyte::frameStoreDirectoryTag);
    // ensureSimulatedSpectralPanel below returns without adding its panel when this directory is
    // missing.
    defaultsEnsure(Halcyte::spectralPreviewPanelInfoDirectoryTag);
    defaultsEnsureLayer();
    defaultsEnsure(Halcyte::ivraModePropertiesTag, [] { return defaultsIvraMode(); });
    defaultsEnsure(Halcyte::canvasBackgroundTag);
    defaultsEnsure(Halcyte::quibConfigurationTag);
    defaultsEnsure(Halcyte::failoverPropertiesTag);
    defaultsEnsure(Halcyte::fallbackFrameTag);
    // The conversion itself adds the project properties and the test pattern properties, made from
    // the legacy object. Creating the defaults first would put objects in the two places it is
    // about to fill, so they are made only when there was nothing to convert.
    if (!ProjectMigration::convertLegacyProjectProperties()) {
        defaultsEnsure(Halcyte::projectPropertiesTag);
        defaultsEnsure(Halcyte::testPatternPropertiesTag);
    }
    // Needs both objects from the step above; it copies the platform only into project properties
    // that have none.
    ProjectMigration::takePlatformFromTestPattern();
    // The image gets the lowest id free in both frame arrays, so it cannot take the data place of
    // a frame whose own image the next call still has to move: if frame 0 has metadata but no data
    // yet, id 0 is passed over.
    ProjectMigration::convertLegacyFrameImage();
    ProjectMigration::moveReferencedFrameImages();
    ProjectMigration::addMissingIvraItems();
    // The array is declared with a capacity of 1, so id 0 is its only place.
    defaultsEnsure(Archive::TypedObjectTag<ColourLut3dData>(Archive::CurrentDatabase, Halcyte::COLOUR_LUT_DATA_ARRAY_ID, 0));
    ProjectMigration::ensureSimulatedSpectralPanel();
    // What stands above is needed by every process that opens the project; the rest only by the
    // one that owns the live state.
    if (!ownsLiveState)
        return;
    defaultsEnsureLiveState(definition);
    defaultsAddLiveControlValues();
}

void createDefaultProject(NewProjectData const& settings, PlatformDefinition const& definition)
{
    Archive::ObjectPtr<ProjectProperties> const properties = defaultsModify(Halcyte::projectPropertiesTag);
    properties->platform = settings.platform;

    Archive::ObjectPtr<CanvasProperties> const canvas = defaultsModify(Halcyte::canvasPropertiesTag);
    canvas->capacity = settings.capacity;
    canvas->hdrEnabled = settings.hdrEnabled;
    // Asked after the new capacity and HDR setting are written, because the platform judges the
    // canvas object as it stands; earlier it would judge the values being replaced.
    bool const nonNominal = definition.enforcesLowLatencyMode(*canvas);

    bool const ultraLowLatency = settings.capacity.ultraLowLatency;
    if (settings.lowLatency || nonNominal || ultraLowLatency) {
        Archive::ObjectPtr<VideoProperties> const video = defaultsModify(Halcyte::videoPropertiesTag);
        video->lowLatencyEnabled = settings.lowLatency;
        // The field after low latency records the non-nominal canvas.
        video->ultraLowLatencyEnabled = nonNominal;
        // Replaces the platform's default genlock source set by defaultsVideo; the other genlock
        // settings are kept.
        if (ultraLowLatency) {
            GenlockSettings genlock = video->genlockSettings();
            genlock.source = defaultsActiveInputKey;
            video->setGenlockSettings(genlock);
        }
    }

    Archive::ObjectPtr<IvraModeData> const ivra = defaultsModify(Halcyte::ivraModePropertiesTag);
    ivra->seamCorrection = settings.seamCorrectionEnabled;
    ivra->moduleCms = settings.moduleCorrectionEnabled;

    // Zero loops means no choice was made, and the value already in the project properties stays;
    // the same holds on a platform without the capability.
    if ((definition.capabilityFlags() & defaultsCableRedundancyFlag) && settings.enabledLoops != 0)
        properties->redundantNetworkLoops = settings.enabledLoops;

    // State 0 leaves failover as it is, 1 makes this the primary and any other value, such as 2,
    // the backup.
    if ((definition.capabilityFlags() & defaultsFailoverFlag) && settings.failoverDefaultState != 0) {
        Archive::ObjectPtr<FailoverProperties> const failover =
            defaultsModify(Halcyte::failoverPropertiesTag);
        failover->enabled = true;
        failover->role = settings.failoverDefaultState == 1 ? FailoverRole::Primary : FailoverRole::Backup;
    }

    Archive::ObjectPtr<Preset> const editPreset = defaultsModify(Halcyte::editPresetTag);
    QSize const size = settings.capacity.size;
    // The area covers the whole canvas from its origin: a 1920 x 1080 canvas gives QRect(0, 0,
    // 1920, 1080), whose last column is 1919. A preset without an active area part gets one,
    // filled in before it is handed over.
    if (ActiveAreaPreset* area = editPreset->activeAreaPreset()) {
        area->activeArea = QRect(0, 0, size.width(), size.height());
    } else {
        smart_ptr<ActiveAreaPreset> added(new ActiveAreaPreset);
        added->activeArea = QRect(0, 0, size.width(), size.height());
        editPreset->swapContents(added);
    }
}

} // namespace ProjectDefaults
