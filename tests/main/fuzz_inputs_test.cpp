#include "fuzz_feeders.h"
#include "fuzz_replay.h"

#include <gtest/gtest.h>

namespace AppcoreFuzzInputsTestCases {
namespace {

TEST(FuzzInputs, ProjectFilesExpandOrFailCleanly)
{
    replayFuzzInputs("project_file", &feedProjectFile);
}

} // namespace
} // namespace AppcoreFuzzInputsTestCases
