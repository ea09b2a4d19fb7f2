/*
 * Gathers the tag constants into one tuple, so that a test can go through them at compile time,
 * for example with std::apply, and still see each element's own type. The list is kept by hand: a
 * tag left out here is skipped by those tests without any message.
 */
#pragma once

#include <halcyte_objects/data_model/well_known_tags.h>

#include <tuple>

// Every well-known tag of a project, each with the class it names, in the
// order of their declaration: the tests over all of them take them here.
inline auto allWellKnownTags()
{
    // make_tuple stores copies of the tags, and the deduced return type follows the list, so
    // adding an entry changes the tuple's size and type for its users without another edit here.
    return std::make_tuple(
        Halcyte::canvasPropertiesTag, Halcyte::videoPropertiesTag, Halcyte::presetDirectoryTag,
        Halcyte::liveControlProfileTag, Halcyte::guiStateTag, Halcyte::ivraModePropertiesTag,
        Halcyte::canvasBackgroundTag, Halcyte::quibConfigurationTag, Halcyte::failoverPropertiesTag,
        Halcyte::ipControlProfileTag, Halcyte::stackingPropertiesTag, Halcyte::projectPropertiesTag,
        Halcyte::testPatternPropertiesTag, Halcyte::fallbackFrameTag, Halcyte::frameStoreDirectoryTag,
        Halcyte::spectralPreviewPanelInfoDirectoryTag, Halcyte::editPresetTag, Halcyte::videoModeStateTag,
        Halcyte::configuredFixturesTag, Halcyte::panelProgressTag, Halcyte::panelNetworkStateTag,
        Halcyte::videoTimingStateTag, Halcyte::liveControlStateTag, Halcyte::ivraAdjacentFixturesTag,
        Halcyte::ivraModeStateTag, Halcyte::remoteAppStateTag, Halcyte::videoSnapshotStateTag,
        Halcyte::videoPipelineStateTag, Halcyte::failoverNetworkStateTag, Halcyte::graviskStateTag,
        Halcyte::outputColorimetryStateTag, Halcyte::panelOutputStateTag, Halcyte::cameraStateTag,
        Halcyte::stackingMemberStateTag, Halcyte::stackingCommunicationStateTag, Halcyte::fixtureErrorsTag,
        Halcyte::spectralPreviewUiParamsTag, Halcyte::spectralPreviewOutputTag, Halcyte::videoInputUsageTag,
        Halcyte::fixtureUsageTag, Halcyte::groupUsageTag);
}
