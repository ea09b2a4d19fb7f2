#pragma once

#include "project_arrays.h"

#include <archive/archive_types.h>
#include <archive/object_tag.h>

// The fixed addresses of the singleton objects of a project, all in the
// current database. Compile-time constants, so that any unit may read them,
// even from its own static initialisers. The application core creates the
// object at each address when a project lacks it.
namespace Halcyte {

namespace detail {
constexpr Archive::ObjectTag projectTag(unsigned int arrayId, unsigned int objectId)
{
    return Archive::ObjectTag(Archive::CurrentDatabase, arrayId, objectId);
}
} // namespace detail

// Project singletons (array 0). Object 6 is an older project's legacy
// properties, migrated and removed on opening; 8, 11, 18 and 19 are unused.
inline constexpr Archive::ObjectTag canvasPropertiesTag = detail::projectTag(MISC_ARRAY_ID, 0);
inline constexpr Archive::ObjectTag videoPropertiesTag = detail::projectTag(MISC_ARRAY_ID, 1);
inline constexpr Archive::ObjectTag presetDirectoryTag = detail::projectTag(MISC_ARRAY_ID, 2);
inline constexpr Archive::ObjectTag liveControlProfileTag = detail::projectTag(MISC_ARRAY_ID, 3);
inline constexpr Archive::ObjectTag guiStateTag = detail::projectTag(MISC_ARRAY_ID, 4);
inline constexpr Archive::ObjectTag ivraModePropertiesTag = detail::projectTag(MISC_ARRAY_ID, 5);
inline constexpr Archive::ObjectTag canvasBackgroundTag = detail::projectTag(MISC_ARRAY_ID, 7);
inline constexpr Archive::ObjectTag quibConfigurationTag = detail::projectTag(MISC_ARRAY_ID, 9);
inline constexpr Archive::ObjectTag failoverPropertiesTag = detail::projectTag(MISC_ARRAY_ID, 10);
inline constexpr Archive::ObjectTag ipControlProfileTag = detail::projectTag(MISC_ARRAY_ID, 12);
inline constexpr Archive::ObjectTag stackingPropertiesTag = detail::projectTag(MISC_ARRAY_ID, 13);
inline constexpr Archive::ObjectTag projectPropertiesTag = detail::projectTag(MISC_ARRAY_ID, 14);
inline constexpr Archive::ObjectTag testPatternPropertiesTag = detail::projectTag(MISC_ARRAY_ID, 15);
inline constexpr Archive::ObjectTag fallbackFrameTag = detail::projectTag(MISC_ARRAY_ID, 16);
inline constexpr Archive::ObjectTag frameStoreDirectoryTag = detail::projectTag(MISC_ARRAY_ID, 17);
inline constexpr Archive::ObjectTag spectralPreviewPanelInfoDirectoryTag = detail::projectTag(MISC_ARRAY_ID, 20);

// The preset being edited: object 0 of the preset array.
inline constexpr Archive::ObjectTag editPresetTag = detail::projectTag(PRESET_ARRAY_ID, 0);

// Live singletons (array 9, never stored). Object 19 is unused.
inline constexpr Archive::ObjectTag videoModeStateTag = detail::projectTag(MISC_STATE_ARRAY_ID, 0);
inline constexpr Archive::ObjectTag configuredFixturesTag = detail::projectTag(MISC_STATE_ARRAY_ID, 1);
inline constexpr Archive::ObjectTag panelProgressTag = detail::projectTag(MISC_STATE_ARRAY_ID, 2);
inline constexpr Archive::ObjectTag panelNetworkStateTag = detail::projectTag(MISC_STATE_ARRAY_ID, 3);
inline constexpr Archive::ObjectTag videoTimingStateTag = detail::projectTag(MISC_STATE_ARRAY_ID, 4);
inline constexpr Archive::ObjectTag liveControlStateTag = detail::projectTag(MISC_STATE_ARRAY_ID, 5);
inline constexpr Archive::ObjectTag ivraAdjacentFixturesTag = detail::projectTag(MISC_STATE_ARRAY_ID, 6);
inline constexpr Archive::ObjectTag ivraModeStateTag = detail::projectTag(MISC_STATE_ARRAY_ID, 7);
inline constexpr Archive::ObjectTag remoteAppStateTag = detail::projectTag(MISC_STATE_ARRAY_ID, 8);
inline constexpr Archive::ObjectTag videoSnapshotStateTag = detail::projectTag(MISC_STATE_ARRAY_ID, 9);
inline constexpr Archive::ObjectTag videoPipelineStateTag = detail::projectTag(MISC_STATE_ARRAY_ID, 10);
inline constexpr Archive::ObjectTag failoverNetworkStateTag = detail::projectTag(MISC_STATE_ARRAY_ID, 11);
inline constexpr Archive::ObjectTag graviskStateTag = detail::projectTag(MISC_STATE_ARRAY_ID, 12);
inline constexpr Archive::ObjectTag outputColorimetryStateTag = detail::projectTag(MISC_STATE_ARRAY_ID, 13);
inline constexpr Archive::ObjectTag panelOutputStateTag = detail::projectTag(MISC_STATE_ARRAY_ID, 14);
inline constexpr Archive::ObjectTag cameraStateTag = detail::projectTag(MISC_STATE_ARRAY_ID, 15);
inline constexpr Archive::ObjectTag stackingMemberStateTag = detail::projectTag(MISC_STATE_ARRAY_ID, 16);
inline constexpr Archive::ObjectTag stackingCommunicationStateTag = detail::projectTag(MISC_STATE_ARRAY_ID, 17);
inline constexpr Archive::ObjectTag fixtureErrorsTag = detail::projectTag(MISC_STATE_ARRAY_ID, 18);
inline constexpr Archive::ObjectTag spectralPreviewUiParamsTag = detail::projectTag(MISC_STATE_ARRAY_ID, 20);
inline constexpr Archive::ObjectTag spectralPreviewOutputTag = detail::projectTag(MISC_STATE_ARRAY_ID, 21);

// The usage trackers (array 11, never stored).
inline constexpr Archive::ObjectTag videoInputUsageTag = detail::projectTag(USAGE_TRACKER_ARRAY_ID, 0);
inline constexpr Archive::ObjectTag fixtureUsageTag = detail::projectTag(USAGE_TRACKER_ARRAY_ID, 1);
inline constexpr Archive::ObjectTag groupUsageTag = detail::projectTag(USAGE_TRACKER_ARRAY_ID, 2);

} // namespace Halcyte
