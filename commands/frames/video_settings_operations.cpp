#include <commands/frames/video_settings_operations.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/failover/fallback_frame.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/video/video_mode_state.h>

#include <archive/archive_error.h>

namespace VideoSettingsOperations {

namespace {

template <typename T>
Archive::ConstObjectPtr<T> readStillImageSource(Archive::TypedObjectTag<T> const& tag)
{
    return HalcyteOperations::detail::readInContext<T>(tag.getArrayId(), tag.getObjId());
}

template <typename T>
Archive::ConstObjectPtr<T> requireStillImageSource(Archive::TypedObjectTag<T> const& tag)
{
    Archive::ConstObjectPtr<T> object = readStillImageSource<T>(tag);
    if (!object)
        throw Archive::archive_exception(Archive::FindError, tag.getObjId(), tag.getArrayId(),
                                         Archive::CurrentDatabase);
    return object;
}

} // namespace

State::State(VideoModeState const& mode, FallbackFrame const& fallback, ProjectProperties const& project)
    : testPatternEnabled(mode.testPatternEnabled)
    , testPatternOrFrame(mode.testPatternOrFrame)
    , fallbackFrameEnabled(fallback.enabled)
    , fallbackFrameId(fallback.frame)
    , fallbackFrameActive(mode.fallbackFrameEnabled)
    , freezeButtonFrame(project.freezeButtonFrame)
{
}

bool State::operator==(State const& other) const
{
    return testPatternEnabled == other.testPatternEnabled && testPatternOrFrame == other.testPatternOrFrame
           && fallbackFrameEnabled == other.fallbackFrameEnabled && fallbackFrameId == other.fallbackFrameId
           && fallbackFrameActive == other.fallbackFrameActive && freezeButtonFrame == other.freezeButtonFrame;
}

std::optional<State> getCurrentState()
{
    auto const mode = readStillImageSource<VideoModeState>(Halcyte::videoModeStateTag);
    auto const fallback = readStillImageSource<FallbackFrame>(Halcyte::fallbackFrameTag);
    auto const project = readStillImageSource<ProjectProperties>(Halcyte::projectPropertiesTag);
    if (!mode || !fallback || !project)
        return std::nullopt;
    return State(*mode, *fallback, *project);
}

State setStateWherePossible(State const& wanted)
{
    using HalcyteOperations::detail::modify;
    auto const mode = requireStillImageSource<VideoModeState>(Halcyte::videoModeStateTag);
    State const former(*mode, *requireStillImageSource<FallbackFrame>(Halcyte::fallbackFrameTag),
                       *requireStillImageSource<ProjectProperties>(Halcyte::projectPropertiesTag));

    // The test pattern itself does not count here: the wanted state says
    // whether it will be on, and the commands keep the two apart.
    bool const blocked = mode->freezeEnabled || mode->blackoutEnabled || mode->blocksFallbackFrame
                         || mode->ivraModeEnabled;
    bool const active = wanted.fallbackFrameActive && !blocked;

    if (wanted.fallbackFrameId != former.fallbackFrameId
        || wanted.fallbackFrameEnabled != former.fallbackFrameEnabled) {
        Archive::ObjectPtr<FallbackFrame> const fallback = modify<FallbackFrame>(Halcyte::fallbackFrameTag);
        fallback->enabled = wanted.fallbackFrameEnabled;
        fallback->frame = wanted.fallbackFrameId;
    }
    if (wanted.testPatternEnabled != former.testPatternEnabled || active != former.fallbackFrameActive
        || wanted.testPatternOrFrame != former.testPatternOrFrame) {
        Archive::ObjectPtr<VideoModeState> const modifiable = modify<VideoModeState>(Halcyte::videoModeStateTag);
        modifiable->setTestPatternEnabled(wanted.testPatternEnabled);
        modifiable->testPatternOrFrame = wanted.testPatternOrFrame;
        modifiable->fallbackFrameEnabled = active;
    }
    if (wanted.freezeButtonFrame != former.freezeButtonFrame)
        modify<ProjectProperties>(Halcyte::projectPropertiesTag)->freezeButtonFrame = wanted.freezeButtonFrame;
    return former;
}

} // namespace VideoSettingsOperations
