/*
 * Passes two feeder functions, one per input format, to replayFuzzInputs, each under the name of
 * the inputs it is meant to read.
 */
#include "fuzz_feeders.h"
#include "fuzz_replay.h"

#include <gtest/gtest.h>

namespace AppengineFuzzInputsTestCases {
namespace {

TEST(FuzzInputs, LiveControlTemplatesAreReadOrRefusedCleanly)
{
    replayFuzzInputs("live_control_template", &feedLiveControlTemplate);
}

TEST(FuzzInputs, NotificationsSettingsFilesAreReadOrRefusedCleanly)
{
    replayFuzzInputs("notifications_settings_file", &feedNotificationsSettingsFile);
}

} // namespace
} // namespace AppengineFuzzInputsTestCases
