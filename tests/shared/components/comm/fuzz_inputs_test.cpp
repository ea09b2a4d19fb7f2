/*
 * Runs feedReplicationMessage through the replay helper under the name "replication_message", with
 * no expectation of its own.
 */
#include "fuzz_feeders.h"
#include "fuzz_replay.h"

#include <gtest/gtest.h>

namespace {

TEST(FuzzInputs, ReplicationMessagesAreDroppedCleanly)
{
    replayFuzzInputs("replication_message", &feedReplicationMessage);
}

} // namespace
