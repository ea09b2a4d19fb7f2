/*
 * Checks resetSnapshot against a stored snapshot state: inside an edit it empties the state and
 * returns true, while outside an edit, or with no state stored, it returns false.
 */
#include "project_database.h"

#include <commands/snapshot_operations.h>

#include <halcyte_objects/video/video_snapshot_state.h>

using namespace HalcyteOperations;

namespace {

class SnapshotOperationsTest : public ProjectDatabaseTest
{
protected:
    Archive::ConstObjectPtr<VideoSnapshotState> state() const
    {
        return stored<VideoSnapshotState>(Halcyte::videoSnapshotStateTag);
    }
};

TEST_F(SnapshotOperationsTest, ResettingClearsTheAnswerAndCountsOnlyWhenAsked)
{
    struct Case {
        bool countIt;
        quint32 count;
    };
    for (Case const& c : {Case{false, 1}, Case{true, 2}}) {
        SCOPED_TRACE(c.countIt);
        // Rebuilds the project by hand, so the second case does not start from what the first one
        // left.
        TearDown();
        SetUp();
        edit([] {
            auto* snapshot = new VideoSnapshotState;
            snapshot->requestCanvasBackground(QRect(0, 0, 4, 4));
            snapshot->setSnapshot(QImage(4, 4, QImage::Format_RGB32), VideoSnapshotState::Jpeg);
            put(Halcyte::videoSnapshotStateTag, snapshot);
        });
        ASSERT_EQ(state()->snapshotType, VideoSnapshotState::CanvasBackground);
        // Outside an edit the call is refused and the snapshot stays; the same call inside an edit
        // succeeds.
        EXPECT_FALSE(resetSnapshot(c.countIt));
        ASSERT_EQ(state()->snapshotType, VideoSnapshotState::CanvasBackground);
        edit([&] { EXPECT_TRUE(resetSnapshot(c.countIt)); });
        EXPECT_EQ(state()->requestType, VideoSnapshotState::NoRequest);
        EXPECT_EQ(state()->snapshotType, VideoSnapshotState::NoRequest);
        EXPECT_TRUE(state()->image.isNull());
        // The count is 1 after a plain reset and 2 after a counted one.
        EXPECT_EQ(state()->snapshotCount, c.count);
    }
}

TEST_F(SnapshotOperationsTest, WithoutASnapshotStateNothingIsReset)
{
    edit([] { EXPECT_FALSE(resetSnapshot(true)); });
}

} // namespace
