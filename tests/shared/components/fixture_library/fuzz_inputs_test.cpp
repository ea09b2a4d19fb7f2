/*
 * Replays the fixture_library fuzz inputs through feedFixtureLibraryInput as one ordinary test.
 */
#include "fuzz_feeders.h"
#include "fuzz_replay.h"

#include <gtest/gtest.h>

namespace {

TEST(FuzzInputs, DragPayloadsAndPackDocumentsAreReadOrRefusedCleanly)
{
    replayFuzzInputs("fixture_library", &feedFixtureLibraryInput);
}

} // namespace
