#pragma once

#include "project_arrays.h"

#include <archive/archive_types.h>
#include <archive/object_tag.h>

// The classes stored at the tags. Each tag names its class, so that the
// typed reads give a handle of that class and a read as any other class
// does not compile (archive/object_tag.h).
class ArchiveImageData;
class CameraState;
class CanvasProperties;
class ConfiguredFixtures;
class FailoverNetworkState;
class FailoverProperties;
class FallbackFrame;
class FixtureErrors;
class FixtureUsageTracker;
class GraviskState;
class GroupUsageTracker;
class GuiState;
class IpControlProfile;
class IvraAdjacentFixtures;
class IvraModeData;
class IvraModeState;
class LiveControlProfile;
class LiveControlState;
class OutputColorimetryState;
class PanelNetworkState;
class PanelOutputState;
class PanelProgress;
class Preset;
class ProjectProperties;
class QuibConfiguration;
class RemoteAppState;
class SpectralPreviewOutput;
class SpectralPreviewUiParams;
class StackingCommunicationState;
class StackingMemberState;
class StackingProperties;
class TestPatternProperties;
class VideoInputUsageTracker;
class VideoModeState;
class VideoPipelineState;
class VideoProperties;
class VideoSnapshotState;
class VideoTimingState;
class FrameImageMetadata;
class SpectralPreviewPanelInfo;
template <typename T, unsigned int N>
class ArchiveDirectory;
using PresetDirectory = ArchiveDirectory<Preset, Halcyte::PRESET_ARRAY_ID>;
using FrameStoreDirectory = ArchiveDirectory<FrameImageMetadata, Halcyte::FRAME_STORE_METADATA_ARRAY_ID>;
using SpectralPreviewPanelInfoDirectory = ArchiveDirectory<SpectralPreviewPanelInfo, Halcyte::SPECTRAL_PREVIEW_PARAMS_ARRAY_ID>;

// The fixed addresses of the singleton objects of a project, all in the
// current database. Compile-time constants, so that any unit may read them,
// even from its own static initialisers. The application core creates the
// object at each address when a project lacks it.
namespace Halcyte {

namespace detail {
template <typename T>
constexpr Archive::TypedObjectTag<T> projectTag(unsigned int arrayId, unsigned int objectId)
{
    return Archive::TypedObjectTag<T>(Archive::CurrentDatabase, arrayId, objectId);
}
} // namespace detail

// Project singletons (array 0). Object 6 is an older project's legacy
// properties, migrated and removed on opening; 8, 11, 18 and 19 are unused.
inline constexpr auto canvasPropertiesTag = detail::projectTag<CanvasProperties>(MISC_ARRAY_ID, 0);
inline constexpr auto videoPropertiesTag = detail::projectTag<VideoProperties>(MISC_ARRAY_ID, 1);
inline constexpr auto presetDirectoryTag = detail::projectTag<PresetDirectory>(MISC_ARRAY_ID, 2);
inline constexpr auto liveControlProfileTag = detail::projectTag<LiveControlProfile>(MISC_ARRAY_ID, 3);
inline constexpr auto guiStateTag = detail::projectTag<GuiState>(MISC_ARRAY_ID, 4);
inline constexpr auto ivraModePropertiesTag = detail::projectTag<IvraModeData>(MISC_ARRAY_ID, 5);
inline constexpr auto canvasBackgroundTag = detail::projectTag<ArchiveImageData>(MISC_ARRAY_ID, 7);
inline constexpr auto quibConfigurationTag = detail::projectTag<QuibConfiguration>(MISC_ARRAY_ID, 9);
inline constexpr auto failoverPropertiesTag = detail::projectTag<FailoverProperties>(MISC_ARRAY_ID, 10);
inline constexpr auto ipControlProfileTag = detail::projectTag<IpControlProfile>(MISC_ARRAY_ID, 12);
inline constexpr auto stackingPropertiesTag = detail::projectTag<StackingProperties>(MISC_ARRAY_ID, 13);
inline constexpr auto projectPropertiesTag = detail::projectTag<ProjectProperties>(MISC_ARRAY_ID, 14);
inline constexpr auto testPatternPropertiesTag = detail::projectTag<TestPatternProperties>(MISC_ARRAY_ID, 15);
inline constexpr auto fallbackFrameTag = detail::projectTag<FallbackFrame>(MISC_ARRAY_ID, 16);
inline constexpr auto frameStoreDirectoryTag = detail::projectTag<FrameStoreDirectory>(MISC_ARRAY_ID, 17);
inline constexpr auto spectralPreviewPanelInfoDirectoryTag = detail::projectTag<SpectralPreviewPanelInfoDirectory>(MISC_ARRAY_ID, 20);

// The preset being edited: object 0 of the preset array. An EditPreset once
// the project is validated; an older project holds a plain Preset there
// until then.
inline constexpr auto editPresetTag = detail::projectTag<Preset>(PRESET_ARRAY_ID, 0);

// Live singletons (array 9, never stored). Object 19 is unused.
inline constexpr auto videoModeStateTag = detail::projectTag<VideoModeState>(MISC_STATE_ARRAY_ID, 0);
inline constexpr auto configuredFixturesTag = detail::projectTag<ConfiguredFixtures>(MISC_STATE_ARRAY_ID, 1);
inline constexpr auto panelProgressTag = detail::projectTag<PanelProgress>(MISC_STATE_ARRAY_ID, 2);
inline constexpr auto panelNetworkStateTag = detail::projectTag<PanelNetworkState>(MISC_STATE_ARRAY_ID, 3);
inline constexpr auto videoTimingStateTag = detail::projectTag<VideoTimingState>(MISC_STATE_ARRAY_ID, 4);
inline constexpr auto liveControlStateTag = detail::projectTag<LiveControlState>(MISC_STATE_ARRAY_ID, 5);
inline constexpr auto ivraAdjacentFixturesTag = detail::projectTag<IvraAdjacentFixtures>(MISC_STATE_ARRAY_ID, 6);
inline constexpr auto ivraModeStateTag = detail::projectTag<IvraModeState>(MISC_STATE_ARRAY_ID, 7);
inline constexpr auto remoteAppStateTag = detail::projectTag<RemoteAppState>(MISC_STATE_ARRAY_ID, 8);
inline constexpr auto videoSnapshotStateTag = detail::projectTag<VideoSnapshotState>(MISC_STATE_ARRAY_ID, 9);
inline constexpr auto videoPipelineStateTag = detail::projectTag<VideoPipelineState>(MISC_STATE_ARRAY_ID, 10);
inline constexpr auto failoverNetworkStateTag = detail::projectTag<FailoverNetworkState>(MISC_STATE_ARRAY_ID, 11);
inline constexpr auto graviskStateTag = detail::projectTag<GraviskState>(MISC_STATE_ARRAY_ID, 12);
inline constexpr auto outputColorimetryStateTag = detail::projectTag<OutputColorimetryState>(MISC_STATE_ARRAY_ID, 13);
inline constexpr auto panelOutputStateTag = detail::projectTag<PanelOutputState>(MISC_STATE_ARRAY_ID, 14);
inline constexpr auto cameraStateTag = detail::projectTag<CameraState>(MISC_STATE_ARRAY_ID, 15);
inline constexpr auto stackingMemberStateTag = detail::projectTag<StackingMemberState>(MISC_STATE_ARRAY_ID, 16);
inline constexpr auto stackingCommunicationStateTag = detail::projectTag<StackingCommunicationState>(MISC_STATE_ARRAY_ID, 17);
inline constexpr auto fixtureErrorsTag = detail::projectTag<FixtureErrors>(MISC_STATE_ARRAY_ID, 18);
inline constexpr auto spectralPreviewUiParamsTag = detail::projectTag<SpectralPreviewUiParams>(MISC_STATE_ARRAY_ID, 20);
inline constexpr auto spectralPreviewOutputTag = detail::projectTag<SpectralPreviewOutput>(MISC_STATE_ARRAY_ID, 21);

// The usage trackers (array 11, never stored).
inline constexpr auto videoInputUsageTag = detail::projectTag<VideoInputUsageTracker>(USAGE_TRACKER_ARRAY_ID, 0);
inline constexpr auto fixtureUsageTag = detail::projectTag<FixtureUsageTracker>(USAGE_TRACKER_ARRAY_ID, 1);
inline constexpr auto groupUsageTag = detail::projectTag<GroupUsageTracker>(USAGE_TRACKER_ARRAY_ID, 2);

} // namespace Halcyte
