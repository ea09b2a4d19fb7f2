/*
 * Replays stored fuzz inputs as ordinary tests: each case pairs an input set's name with the
 * feeder function that consumes that kind of data, and replayFuzzInputs does the rest, so the name
 * and the feeder must be changed together.
 */
#include "fuzz_feeders.h"
#include "fuzz_replay.h"

#include <gtest/gtest.h>

namespace {

TEST(FuzzInputs, ProcessorPacketsAreReadOrDroppedCleanly)
{
    replayFuzzInputs("processor_packet", &feedProcessorPackets);
}

TEST(FuzzInputs, ReplicationFragmentsJoinOrDropCleanly)
{
    replayFuzzInputs("comm_message_reassembly", &feedCommMessageFragments);
}

TEST(FuzzInputs, SlpDatagramsAreReadOrRefusedCleanly)
{
    replayFuzzInputs("slp_message", &feedSlpMessage);
}

TEST(FuzzInputs, SlpAttributeTextReadsBackAsWritten)
{
    replayFuzzInputs("slp_attribute_text", &feedSlpAttributeText);
}

TEST(FuzzInputs, CameraMessagesAreFramedAndParsedCleanly)
{
    replayFuzzInputs("camera_message", &feedCameraMessages);
}

TEST(FuzzInputs, DirectConnectImportsCountAndReadBackCleanly)
{
    replayFuzzInputs("direct_connect_import", &feedDirectConnectImport);
}

} // namespace
