/*
 * Runs stored byte inputs through the clipboard payload code. One test replays the inputs through
 * a feeder, the other opens three seed files and checks that they parse to a known number of
 * entries.
 */
#include "fuzz_feeders.h"
#include "fuzz_replay.h"

#include <widgets/clipboard/clipboard_payload.h>

#include <gtest/gtest.h>

#include <QFile>

namespace ClipboardFuzzInputsTestCases {
namespace {

TEST(FuzzInputs, ClipboardPayloadsAreReadOrRefusedCleanly)
{
    replayFuzzInputs("clipboard_payload", &feedClipboardPayload);
}

TEST(FuzzInputs, TheClipboardPayloadSeedsRead)
{
    // The length 4 is passed because the array ends in a zero byte, which a plain C string would
    // lose.
    ClipboardPayload::Writer const seedWriter{QByteArray("\x02\x05\x01\x00", 4), 4242};
    bitvector layers(ClipboardPayload::layerIdCount);
    for (char const* name : {"fixtures", "fixtures_other_process", "groups"}) {
        SCOPED_TRACE(name);
        QFile file(testDataPath(QStringLiteral("fuzz/clipboard_payload/seed/") + QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // mid(1) drops the seed's first byte before parsing. The reader is then chosen by the
        // seed's name, not by that byte.
        QByteArray const bytes = file.readAll().mid(1);
        if (name[0] == 'g') {
            auto const read = ClipboardPayload::readGroups(bytes, seedWriter, layers);
            EXPECT_EQ(read.status, ClipboardPayload::Status::Read);
            EXPECT_EQ(read.content.groups.size(), 2u);
        } else {
            auto const read = ClipboardPayload::readFixtures(bytes, seedWriter, layers);
            EXPECT_EQ(read.status, ClipboardPayload::Status::Read);
            EXPECT_EQ(read.content.fixtures.size(), 3u);
        }
    }
}

} // namespace
} // namespace ClipboardFuzzInputsTestCases
