/*
 * Answers whether a snapshot can be taken and places the request for one. isSnapshotAllowed joins
 * the platform's capability, the input lock, the latency settings and the room in the store into
 * one answer; captureVideoSnapshotForFrame does not call it and checks just what it needs to build
 * the request. The functions keep nothing between calls and read everything afresh, so an answer
 * holds only until the data next changes.
 */
#include <commands/frames/frame_snapshot_operations.h>
#include <commands/operations/operation_access_p.h>
#include <commands/platform_definition_access.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/frame_store/frame_store_directory.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/video/video_input_preset.h>
#include <halcyte_objects/video/video_input_state.h>
#include <halcyte_objects/video/video_properties.h>
#include <halcyte_objects/video/video_snapshot_state.h>

#include <archive/database_registry.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>

#include <QRect>

#include <limits>

namespace HalcyteOperations {

namespace {

template <typename T>
Archive::ConstObjectPtr<T> readSnapshotSource(Archive::TypedObjectTag<T> const& tag)
{
    return Archive::ConstObjectPtr<T>(Archive::get(tag));
}

// Bit 14 of the second capability word ties snapshots to the latency
// settings: they need low latency off and the platform's nominal canvas.
constexpr unsigned int snapshotsDependOnLatencyBit = 14;

} // namespace

bool doesPlatformSupportSnapshot()
{
    std::shared_ptr<PlatformDefinition const> const platform = platformDefinition();
    return platform && platform->hasCapability(PlatformDefinition::Snapshots);
}

bool isFrameStoreFull()
{
    std::shared_ptr<PlatformDefinition const> const platform = platformDefinition();
    if (!platform)
        return true;
    // A negative count is ruled out before the cast: -1 as unsigned would be 4294967295 and read
    // as full. With a limit of 10, 9 stored frames leave room and 10 do not.
    int const stored = Archive::getArrayObjectCount(Halcyte::FRAME_STORE_DATA_ARRAY_ID, Archive::CurrentDatabase);
    return stored >= 0 && unsigned(stored) >= platform->getMaximumStoredFrames();
}

bool isCurrentInputLocked()
{
    Archive::ConstObjectPtr<Preset> const editPreset = readSnapshotSource<Preset>(Halcyte::editPresetTag);
    if (!editPreset)
        return false;
    Archive::TypedObjectIterator<VideoInputState> it =
        Archive::getIterator(Halcyte::VIDEO_INPUT_ARRAY_ID, Archive::CurrentDatabase);
    while (it.next()) {
        VideoInputState const& state = *it;
        // The first state with the current input's key decides; the rest are not looked at.
        if (state.key == editPreset->currentInputKey())
            return state.isLocked();
    }
    return false;
}

bool isSnapshotAllowed(std::optional<unsigned int> frameNumber)
{
    std::shared_ptr<PlatformDefinition const> const platform = platformDefinition();
    Archive::ConstObjectPtr<VideoProperties> const video =
        readSnapshotSource<VideoProperties>(Halcyte::videoPropertiesTag);
    if (!platform || !video)
        return false;

    bool room = !isFrameStoreFull();
    if (!room && frameNumber) {
        // A full store still takes a capture that replaces a stored frame.
        Archive::ConstObjectPtr<FrameStoreDirectory> const directory =
            readSnapshotSource<FrameStoreDirectory>(Halcyte::frameStoreDirectoryTag);
        // Without a directory no stored frame can be found to replace, so a full store stays full.
        room = directory && directory->object(*frameNumber);
    }
    // With bit 14 clear the latency settings are ignored; with it set, either low latency mode is
    // enough to refuse.
    bool const latencyAllows = (platform->capabilityFlags2() & (quint64(1) << snapshotsDependOnLatencyBit)) == 0
                               || (!video->lowLatencyEnabled && !video->ultraLowLatencyEnabled);
    return platform->hasCapability(PlatformDefinition::Snapshots) && isCurrentInputLocked() && latencyAllows && room;
}

bool captureVideoSnapshotForFrame(SnapshotSource source, std::optional<unsigned int> frameNumber)
{
    Archive::ConstObjectPtr<Preset> const editPreset = readSnapshotSource<Preset>(Halcyte::editPresetTag);
    if (!editPreset)
        return false;
    VideoInputPreset const* input = editPreset->videoInputPreset(editPreset->currentInputKey());
    if (!input)
        return false;
    Archive::ConstObjectPtr<VideoSnapshotState> const state =
        readSnapshotSource<VideoSnapshotState>(Halcyte::videoSnapshotStateTag);
    if (!state || state->isRequestPending())
        return false;
    // The request takes the number as an int: 2147483647 still fits, 2147483648 would not survive
    // the cast below.
    if (frameNumber && *frameNumber > unsigned(std::numeric_limits<qint32>::max()))
        return false;

    // A region at left 100 that is 1920 wide ends at 100 + 1920 - 1 = 2019, and QRect again
    // reports a width of 1920; a width of 0 puts the right edge one below the left, which makes an
    // empty rectangle.
    VideoInputProperties const& properties = input->properties;
    // The rectangle's right and bottom are its last pixels; the sums run in
    // int, so no 16-bit value can wrap.
    QRect const area(QPoint(properties.regionLeft, properties.regionTop),
                     QPoint(properties.regionLeft + properties.regionWidth - 1,
                            properties.regionTop + properties.regionHeight - 1));
    std::optional<int> const frame = frameNumber ? std::optional<int>(int(*frameNumber)) : std::nullopt;
    return Archive::doEdit(
        [&] {
            // The state read above is a const view, so the edit opens its own writable object and
            // gives up if there is none by then.
            Archive::ObjectPtr<VideoSnapshotState> const modifiable =
                detail::modifyIfPresent<VideoSnapshotState>(Halcyte::videoSnapshotStateTag.getArrayId(),
                                                            Halcyte::videoSnapshotStateTag.getObjId());
            if (!modifiable)
                return false;
            modifiable->requestCustomTestPattern(area, source, frame);
            return true;
        },
        {}, {}, Archive::CurrentDatabase);
}

} // namespace HalcyteOperations
