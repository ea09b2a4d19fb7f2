/*
 * Two undoable resets that share one scheme: each command holds a set of replacement values, and
 * archiveEdit exchanges them with the stored ones, so running it again reverses it. The
 * replacements start as defaults, and prepare copies into them whatever the reset must keep. That
 * makes prepare a required first step: without it the exchange would overwrite the kept settings
 * with defaults. The network reset also exchanges the redundant loop mask in the project
 * properties, a second archive object.
 */
#include <commands/video/video_properties_reset_commands.h>

#include <commands/operations/operation_access_p.h>
#include <commands/platform_definition_access.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/project/project_properties.h>

#include <QObject>

#include <memory>
#include <utility>

namespace {

// Platforms with this capability keep the genlock phase offset and the
// frame multiplication through a network reset.
constexpr quint64 resetKeepsPhaseAndMultiplicationBit = quint64(1) << 40;

} // namespace

ResetNetworkPropertiesCommand::ResetNetworkPropertiesCommand(Confirmation confirm)
    : ArchiveCommand([] { return QObject::tr("Reset Network Properties To Default"); })
    , m_confirm(std::move(confirm))
{
}

ResetNetworkPropertiesCommand::~ResetNetworkPropertiesCommand() = default;

// Completes m_record, which starts as default video properties, then asks for confirmation if
// needed, and last compares the record with what is stored.
bool ResetNetworkPropertiesCommand::prepare()
{
    Archive::ConstObjectPtr<VideoProperties> const video(Archive::get(Halcyte::videoPropertiesTag));
    if (!video)
        return false;
    // The exchange covers the camera settings too, so the current ones are put in the record and
    // come back unchanged.
    m_record.setCameraSettings(video->cameraSettings());
    std::shared_ptr<PlatformDefinition const> const platform = HalcyteOperations::platformDefinition();
    if (platform && (platform->capabilityFlags() & resetKeepsPhaseAndMultiplicationBit)) {
        m_record.frameRateMultiplicationFactor = video->frameRateMultiplicationFactor;
        // Only the phase offset and its type are carried over. The other genlock fields of the
        // record stay at their defaults, so the source and frame rate are still reset.
        GenlockSettings genlock = m_record.genlockSettings();
        genlock.phaseOffsetType = video->genlockSettings().phaseOffsetType;
        genlock.phaseOffset = video->genlockSettings().phaseOffset;
        m_record.setGenlockSettings(genlock);
    }
    Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
    // The field after low latency records whether the canvas is not the
    // platform's nominal one.
    if (platform && canvas && platform->enforcesLowLatencyMode(*canvas))
        m_record.ultraLowLatencyEnabled = true;
    Archive::ConstObjectPtr<ProjectProperties> const project(Archive::get(Halcyte::projectPropertiesTag));
    // Without project properties the mask counts as 0, and then m_confirm is not called at all.
    quint32 const mask = project ? project->redundantNetworkLoops : 0;
    if (mask != 0 && !m_confirm(mask, 0, text()))
        return false;
    // The kept fields were copied into the record above, so they do not count as a difference
    // here.
    return *video != m_record;
}

// Each run swaps the stored values with the held ones, so a field added to the reset must be
// exchanged here in both directions or undo will not restore it.
void ResetNetworkPropertiesCommand::archiveEdit()
{
    Archive::ObjectPtr<VideoProperties> const video =
        HalcyteOperations::detail::modify<VideoProperties>(Halcyte::videoPropertiesTag);
    std::swap(video->colourSpace, m_record.colourSpace);
    std::swap(video->outputBitDepth, m_record.outputBitDepth);
    std::swap(video->frameDelay, m_record.frameDelay);
    // Genlock and camera settings are reached through a getter and a setter, so std::swap cannot
    // be used on them. The old value is copied out before the setter replaces it.
    GenlockSettings const genlock = video->genlockSettings();
    video->setGenlockSettings(m_record.genlockSettings());
    m_record.setGenlockSettings(genlock);
    std::swap(video->frameRateMultiplicationFactor, m_record.frameRateMultiplicationFactor);
    std::swap(video->inputRotation, m_record.inputRotation);
    std::swap(video->lowLatencyEnabled, m_record.lowLatencyEnabled);
    std::swap(video->ultraLowLatencyEnabled, m_record.ultraLowLatencyEnabled);
    CameraSettings const camera = video->cameraSettings();
    video->setCameraSettings(m_record.cameraSettings());
    m_record.setCameraSettings(camera);

    Archive::ObjectPtr<ProjectProperties> const project =
        HalcyteOperations::detail::modify<ProjectProperties>(Halcyte::projectPropertiesTag);
    // The held mask starts at 0. With a stored mask of 5, the first run stores 0 and holds 5, and
    // undo puts the 5 back.
    std::swap(project->redundantNetworkLoops, m_redundantLoops);
}

// The camera defaults are taken from a fresh VideoProperties, so they are the ones a new record
// would hold.
ResetCameraPropertiesCommand::ResetCameraPropertiesCommand()
    : ArchiveCommand([] { return QObject::tr("Reset Camera Properties To Default"); })
    , m_camera(VideoProperties().cameraSettings())
{
}

ResetCameraPropertiesCommand::~ResetCameraPropertiesCommand() = default;

bool ResetCameraPropertiesCommand::prepare()
{
    Archive::ConstObjectPtr<VideoProperties> const video(Archive::get(Halcyte::videoPropertiesTag));
    if (!video)
        return false;
    // Copied before the comparison below, so the edit writes these parameters back unchanged and
    // they cannot by themselves make the command look necessary.
    m_camera.groupHiddenMarkerParameters = video->cameraSettings().groupHiddenMarkerParameters;
    return m_genlock != video->genlockSettings() || m_multiplicationFactor != video->frameRateMultiplicationFactor
        || m_camera != video->cameraSettings();
}

// The same exchange as in the network reset, limited to three values. After it the members hold
// what was stored, which the next undo or redo writes back.
void ResetCameraPropertiesCommand::archiveEdit()
{
    Archive::ObjectPtr<VideoProperties> const video =
        HalcyteOperations::detail::modify<VideoProperties>(Halcyte::videoPropertiesTag);
    GenlockSettings const genlock = video->genlockSettings();
    video->setGenlockSettings(m_genlock);
    m_genlock = genlock;
    std::swap(video->frameRateMultiplicationFactor, m_multiplicationFactor);
    CameraSettings const camera = video->cameraSettings();
    video->setCameraSettings(m_camera);
    m_camera = camera;
}
