#include "frame_models_database.h"

#include <models/frames/frame_user_number_model.h>

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace FrameUserNumberModelTestCases {

class FrameUserNumberModelTest : public FrameModelsDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrameModelsDatabaseTest::SetUp());
        watchObject(Halcyte::frameStoreDirectoryTag,
                    [this](Archive::ObjectChangeSignal const& s) { m_model.onDirectoryChange(s); });
    }

    QVariant data(int row, int role) const { return m_model.data(m_model.index(row, 0), role); }

    FrameUserNumberModel m_model{nullptr};
    QAbstractItemModelTester m_tester{&m_model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(FrameUserNumberModelTest, ANewProjectHasFiftyFreeNumbers)
{
    EXPECT_EQ(m_model.rowCount(), 0);
    EXPECT_FALSE(data(0, Qt::DisplayRole).isValid()) << "nothing before a project opens";
    QSignalSpy resets(&m_model, &QAbstractItemModel::modelReset);
    m_model.onProjectOpened();
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(m_model.rowCount(), 50);
    for (int row : {0, 49}) {
        EXPECT_EQ(data(row, Qt::DisplayRole).toString(), QString::number(row));
        EXPECT_EQ(data(row, Qt::UserRole), QVariant(false));
        EXPECT_EQ(data(row, Qt::ToolTipRole), QVariant(QString()));
        EXPECT_EQ(data(row, Qt::StatusTipRole), QVariant(QString()));
        EXPECT_FALSE(data(row, Qt::UserRole + 1).isValid());
    }
}

TEST_F(FrameUserNumberModelTest, AStoredFrameMarksItsNumberWithItsCurrentName)
{
    m_model.onProjectOpened();
    std::vector<unsigned int> const ids = store({QStringLiteral("first.png")});
    EXPECT_EQ(data(0, Qt::UserRole), QVariant(true));
    EXPECT_EQ(data(0, Qt::ToolTipRole).toString(), QStringLiteral("Number in use by frame \"first.png\""));
    EXPECT_EQ(data(1, Qt::UserRole), QVariant(false));

    // A rename changes no number; the tip reads the name at each request.
    ASSERT_TRUE(run(std::make_unique<SetFrameNameCommand>(ids[0], QStringLiteral("renamed"))));
    EXPECT_EQ(data(0, Qt::StatusTipRole).toString(), QStringLiteral("Number in use by frame \"renamed\""));

    ASSERT_TRUE(run(std::make_unique<SetFrameUserNumber>(ids[0], 50.0)));
    EXPECT_EQ(data(0, Qt::UserRole), QVariant(false));
    EXPECT_EQ(data(49, Qt::UserRole), QVariant(true));
}

TEST_F(FrameUserNumberModelTest, NumbersBeyondFiftyAreNotShown)
{
    addFrame(51);
    addFrame(2);
    m_model.onProjectOpened();
    EXPECT_EQ(m_model.rowCount(), 50);
    EXPECT_EQ(data(1, Qt::UserRole), QVariant(true));
    m_model.onDirectoryChange(Archive::ObjectChangeSignal());
    EXPECT_EQ(m_model.rowCount(), 50) << "a signal without a directory changes nothing";
}

TEST_F(FrameUserNumberModelTest, RowsAndNumbersConvert)
{
    EXPECT_EQ(FrameUserNumberModel::userNumberFromRow(0), 1u);
    EXPECT_EQ(FrameUserNumberModel::rowFromUserNumber(50), 49);
}

} // namespace FrameUserNumberModelTestCases
