#include "fuzz_feeders.h"
#include "fuzz_replay.h"

#include <gtest/gtest.h>

// With the session classes linked, stored objects in these inputs are made
// and read as session records.
TEST(FuzzInputs, ObjectStreamsWithSessionClassesAreReadCleanly)
{
    replayFuzzInputs("object_stream", &feedObjectStreamFile);
}

TEST(FuzzInputs, ReplicationMessagesWithSessionClassesAreDroppedCleanly)
{
    replayFuzzInputs("replication_message", &feedReplicationMessage);
}
