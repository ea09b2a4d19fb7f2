#include "frame_models_database.h"

#include <models/frames/frame_store_model.h>

#include <halcyte_objects/video/video_properties.h>

#include <fake_user_prompts.h>

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QIcon>
#include <QSignalSpy>

#include <memory>

namespace FrameStoreModelTestCases {

QString const fullNote = QStringLiteral("\nFrame Store full. Remove frames to free up space.");
QString const lowLatencyNote = QStringLiteral("\nDisabled when Low Latency is enabled ");

class FrameStoreModelTest : public FrameModelsDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrameModelsDatabaseTest::SetUp());
        watchArray(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, [this](Archive::ArrayChangeSignal const& s) {
            if (m_model)
                m_model->onFrameStoreArrayChange(s);
        });
        watchObject(Halcyte::frameStoreDirectoryTag, [this](Archive::ObjectChangeSignal const& s) {
            if (m_model)
                m_model->onFrameStoreDirectoryChange(s);
        });
    }
    void TearDown() override
    {
        m_tester.reset();
        m_model.reset();
        FrameModelsDatabaseTest::TearDown();
    }

    FrameStoreModel& open(bool offline = false, bool locked = true)
    {
        m_tester.reset();
        m_model = std::make_unique<FrameStoreModel>(offline, HalcyteOperations::platformDefinition(), nullptr);
        m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
        m_model->onProjectOpened(locked);
        return *m_model;
    }

    QVariant role(int row, int role) const { return m_model->data(m_model->index(row, 0), role); }

    std::unique_ptr<FrameStoreModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(FrameStoreModelTest, ThreeStoredFramesOpenIntoThreeRowsWithTheirRoles)
{
    unsigned int const a = addFrame(3, QStringLiteral("alpha.png"));
    unsigned int const b = addFrame(1, 7u);
    unsigned int const c = addFrame(2, QStringLiteral("gamma.png"));
    FrameStoreModel& model = open();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.sortRole(), 257);
    unsigned int const ids[] = {a, b, c};
    int const numbers[] = {3, 1, 2};
    QString const names[] = {QStringLiteral("alpha.png"), QStringLiteral("Capture 7"), QStringLiteral("gamma.png")};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(role(row, Qt::DisplayRole).toString(), names[row]);
        EXPECT_EQ(role(row, Qt::ToolTipRole).toString(), names[row]);
        EXPECT_EQ(role(row, 258).toUInt(), ids[row]);
        EXPECT_EQ(role(row, 260).toInt(), numbers[row]);
        EXPECT_EQ(role(row, 259).toBool(), false);
        EXPECT_FALSE(role(row, Qt::DecorationRole).value<QIcon>().isNull()) << "a thumbnail";
        EXPECT_EQ(model.item(row)->flags() & (Qt::ItemIsEditable | Qt::ItemIsSelectable), Qt::ItemFlags());
        EXPECT_EQ(model.indexForFrame(ids[row]).row(), row);
    }
    QSize const thumb = role(0, Qt::DecorationRole).value<QIcon>().availableSizes().value(0);
    EXPECT_LE(thumb.width(), 100);
    EXPECT_LE(thumb.height(), 56);
    EXPECT_FALSE(model.indexForFrame(999).isValid());
}

TEST_F(FrameStoreModelTest, RenamingAndRenumberingChangeOnlyTheirRoles)
{
    FrameStoreModel& model = open();
    std::vector<unsigned int> const ids = store({QStringLiteral("first.png"), QStringLiteral("second.png")});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(role(1, 260).toInt(), 2);
    qint64 const icon = role(1, Qt::DecorationRole).value<QIcon>().cacheKey();
    QSignalSpy changed(&model, &FrameStoreModel::somethingChanged);

    ASSERT_TRUE(run(std::make_unique<SetFrameNameCommand>(ids[1], QStringLiteral("renamed"))));
    EXPECT_EQ(role(1, Qt::DisplayRole).toString(), QStringLiteral("renamed"));
    EXPECT_EQ(role(1, Qt::ToolTipRole).toString(), QStringLiteral("renamed"));
    EXPECT_EQ(role(1, Qt::DecorationRole).value<QIcon>().cacheKey(), icon);
    EXPECT_EQ(role(1, 259).toBool(), false);
    EXPECT_GE(changed.count(), 1);

    ASSERT_TRUE(run(std::make_unique<SetFrameUserNumber>(ids[1], 40.0)));
    EXPECT_EQ(role(1, 260).toInt(), 40);
    EXPECT_EQ(role(1, Qt::DisplayRole).toString(), QStringLiteral("renamed"));
    EXPECT_EQ(role(0, 260).toInt(), 1);
}

TEST_F(FrameStoreModelTest, AFrameTheDirectoryDoesNotListHasNumberZero)
{
    unsigned int id = 0xFFFFFFFF;
    edit([&] {
        auto* data = new FrameImageData;
        Archive::addObject(Halcyte::FRAME_STORE_DATA_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(data),
                           Archive::CurrentDatabase);
        Archive::addObject(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, id,
                           Archive::ObjectPtr<Archive::ObjectBase>(new FrameImageMetadata), Archive::CurrentDatabase);
    });
    open();
    ASSERT_EQ(m_model->rowCount(), 1);
    EXPECT_EQ(role(0, 260).toInt(), 0);
    EXPECT_TRUE(role(0, Qt::DecorationRole).value<QIcon>().isNull()) << "no bytes, no thumbnail";
}

TEST_F(FrameStoreModelTest, AnImageBeyondTheThumbnailLimitGetsNoThumbnail)
{
    installPlatform(12);
    FrameStoreModel& model = open();
    store({QStringLiteral("wide.png"), QStringLiteral("edge.png")}, imageBytes("PNG", 16385, 1));
    store({QStringLiteral("edge.png")}, imageBytes("PNG", 16384, 1));
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_TRUE(role(0, Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(role(2, Qt::DecorationRole).value<QIcon>().isNull());
}

TEST_F(FrameStoreModelTest, ActionsFollowTheStoreAndTheirTipsCarryTheNotes)
{
    installPlatform(3);
    FrameStoreModel& model = open();
    QAction* const exportAll = model.exportFramesAction();
    QAction* const browse = model.browseForFramesAction();
    QAction* const capture = model.captureFrameAction();
    EXPECT_EQ(exportAll->text(), QStringLiteral("Export All"));
    EXPECT_EQ(exportAll->toolTip(), QStringLiteral("Export all images in the frame store."));
    EXPECT_EQ(browse->text(), QStringLiteral("Browse..."));
    EXPECT_EQ(capture->text(), QStringLiteral("Video Snapshot"));
    EXPECT_FALSE(exportAll->isEnabled());
    EXPECT_TRUE(browse->isEnabled());
    EXPECT_EQ(browse->toolTip(), QStringLiteral("Browse for an image to add to the frame store."));

    std::vector<unsigned int> const ids = store({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_TRUE(exportAll->isEnabled());
    EXPECT_FALSE(browse->isEnabled());
    EXPECT_EQ(browse->toolTip(), QStringLiteral("Browse for an image to add to the frame store.") + fullNote);
    EXPECT_EQ(browse->statusTip(), browse->toolTip());
    EXPECT_TRUE(capture->toolTip().endsWith(fullNote));

    m_stack.undo();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(exportAll->isEnabled());
    EXPECT_TRUE(browse->isEnabled());
    EXPECT_FALSE(capture->toolTip().contains(fullNote));
}

TEST_F(FrameStoreModelTest, LowLatencyDisablesTheCaptureWhereThePlatformSaysSo)
{
    struct Case {
        char const* name;
        quint64 flags2;
        bool lowLatency;
        bool noted;
    };
    Case const cases[] = {
        {"platform ties snapshots to latency, low latency on", quint64(1) << 14, true, true},
        {"platform ties snapshots to latency, low latency off", quint64(1) << 14, false, false},
        {"platform allows snapshots in low latency", 0, true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        installPlatform(12, FrameTestPlatform::snapshotsBit, c.flags2);
        change<VideoProperties>(Halcyte::videoPropertiesTag,
                                [&](VideoProperties& v) { v.lowLatencyEnabled = c.lowLatency; });
        FrameStoreModel& model = open();
        EXPECT_EQ(model.captureFrameAction()->toolTip().endsWith(lowLatencyNote), c.noted);
        EXPECT_EQ(model.captureFrameAction()->toolTip(),
                  QStringLiteral("Capture a video frame and add it to the frame store.")
                      + (c.noted ? lowLatencyNote : QString()));
        if (c.noted) {
            EXPECT_FALSE(model.captureFrameAction()->isEnabled());
        }
    }
}

TEST_F(FrameStoreModelTest, TheCaptureIsHiddenOfflineAndWithoutSnapshots)
{
    EXPECT_TRUE(open(false).captureFrameAction()->isVisible());
    EXPECT_FALSE(open(true).captureFrameAction()->isVisible());
    installPlatform(12, 0);
    EXPECT_FALSE(open(false).captureFrameAction()->isVisible());
}

TEST_F(FrameStoreModelTest, ARefusedCaptureIsReportedAndChangesNothing)
{
    FrameStoreModel& model = open(false, false);
    FakeUserPrompts prompts;
    prompts.otherwise = UserPrompts::Ok;
    model.captureFrameAction()->setEnabled(true);
    model.captureFrameAction()->trigger();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.titlesAndTexts()[0], QStringLiteral("Capture frame|Failed to request frame capture"));
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(FrameStoreModelTest, ClosingEmptiesTheModelAndForgetsTheLock)
{
    addFrame(1);
    FrameStoreModel& model = open(false, true);
    QSignalSpy changed(&model, &FrameStoreModel::somethingChanged);
    model.onProjectClosed();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(model.isFrameStoreEmpty());
    EXPECT_EQ(changed.count(), 0) << "a reset is not a change of rows";
    EXPECT_FALSE(model.indexForFrame(0).isValid());
}

} // namespace FrameStoreModelTestCases
