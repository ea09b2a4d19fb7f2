/*
 * Runs two fuzz feeders as ordinary tests, each over the inputs kept under the name passed with
 * it.
 */
#include "fuzz_feeders.h"
#include "fuzz_replay.h"

#include <gtest/gtest.h>

namespace AppcoreFuzzInputsTestCases {
namespace {

TEST(FuzzInputs, ProjectFilesExpandOrFailCleanly)
{
    replayFuzzInputs("project_file", &feedProjectFile);
}

TEST(FuzzInputs, StatusArchiveNamesComeOutBareAndClean)
{
    replayFuzzInputs("status_archive_name", &feedStatusArchiveName);
}

} // namespace
} // namespace AppcoreFuzzInputsTestCases
