/*
 * Passes three named input sets, each with its own feeder function, to replayFuzzInputs, one test
 * per set.
 */
#include "fuzz_feeders.h"
#include "fuzz_replay.h"

#include <gtest/gtest.h>

namespace {

TEST(FuzzInputs, FolderArchivesExtractInsideTheDestination)
{
    replayFuzzInputs("folder_archive", &feedFolderArchive);
}

TEST(FuzzInputs, SevenZipHeadersAreCheckedCleanly)
{
    replayFuzzInputs("seven_zip_header", &feedSevenZipHeader);
}

TEST(FuzzInputs, VersionTexts)
{
    replayFuzzInputs("version_text", &feedVersionText);
}

} // namespace
