/*
 * Replays the stored inputs of seven fuzz targets through their feeders in an ordinary test run,
 * where the name both selects the inputs and labels a failure, so each name must stay paired with
 * its own feeder.
 */
#include "fuzz_feeders.h"
#include "fuzz_replay.h"

#include <gtest/gtest.h>

namespace {

// Here every stored class of the program is registered, as in the targets.
struct Target {
    char const* name;
    FuzzFeeder feed;
};

TEST(FuzzInputs, StoredObjectReadersAndFixturePackDocumentsFailCleanly)
{
    Target const targets[] = {
        {"object_stream", &feedObjectStreamFile},
        {"archive_file", &feedArchiveFile},
        {"fixture_pack_documents", &feedFixturePackDocument},
        {"panel_packet", &feedPanelPacket},
        {"solvenor_profile", &feedSolvenorProfile},
        {"image_parser", &feedImageParser},
        {"clipboard_records", &feedClipboardRecords},
    };
    for (Target const& target : targets) {
        SCOPED_TRACE(target.name);
        replayFuzzInputs(target.name, target.feed);
    }
}

} // namespace
