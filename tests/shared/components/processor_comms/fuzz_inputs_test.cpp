#include "fuzz_feeders.h"
#include "fuzz_replay.h"

#include <gtest/gtest.h>

namespace {

TEST(FuzzInputs, ProcessorPacketsAreReadOrDroppedCleanly)
{
    replayFuzzInputs("processor_packet", &feedProcessorPackets);
}

} // namespace
