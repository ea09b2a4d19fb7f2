#include <commands/snapshot_operations.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/video/video_snapshot_state.h>

#include <archive/archive_database.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <test_database.h>

#include <gtest/gtest.h>

namespace {

class ResetSnapshotTest : public TestDatabaseFixture
{
protected:
    void SetUp() override
    {
        openDatabase(testDatabaseDescription(QStringLiteral("project"), 502), Halcyte::projectArrayTable());
    }

    // A pending canvas background request with an answer, request count 4.
    void addAnsweredRequest()
    {
        auto* state = new VideoSnapshotState;
        state->requestCanvasBackground(QRect(0, 0, 16, 9));
        state->setSnapshot(QImage(16, 9, QImage::Format_RGB32), VideoSnapshotState::Jpeg);
        state->snapshotCount = 4;
        unsigned int id = Halcyte::videoSnapshotStateTag.getObjId();
        m_db->createContext();
        m_db->addObject(Halcyte::videoSnapshotStateTag.getArrayId(), id, Archive::ObjectPtr<Archive::ObjectBase>(state));
        m_db->commitContext();
    }

    Archive::ConstObjectPtr<VideoSnapshotState> committed() const { return Archive::get(Halcyte::videoSnapshotStateTag); }
};

TEST_F(ResetSnapshotTest, ClearsTheStateInsideTheEditAndCountsWhenAsked)
{
    for (bool count : {false, true}) {
        SCOPED_TRACE(count);
        addAnsweredRequest();
        m_db->createContext();
        EXPECT_TRUE(HalcyteOperations::resetSnapshot(count));
        m_db->commitContext();
        EXPECT_FALSE(committed()->isRequestPending());
        EXPECT_TRUE(committed()->image.isNull());
        EXPECT_EQ(committed()->snapshotCount, count ? 5u : 4u);
        m_db->createContext();
        m_db->removeObject(Halcyte::videoSnapshotStateTag.getArrayId(), committed());
        m_db->commitContext();
    }
}

TEST_F(ResetSnapshotTest, OutsideAnEditOrWithoutTheStateNothingHappens)
{
    m_db->createContext();
    EXPECT_FALSE(HalcyteOperations::resetSnapshot(true)) << "no state object";
    m_db->cancelContext();

    addAnsweredRequest();
    auto const before = committed();
    EXPECT_FALSE(HalcyteOperations::resetSnapshot(true));
    EXPECT_EQ(committed().get(), before.get());
    EXPECT_TRUE(committed()->isRequestPending());
    EXPECT_EQ(committed()->snapshotCount, 4u);
}

} // namespace
