/*
 * Exercises TestPatternModel, an item model that lists test patterns with names and drawn icons,
 * against a test platform and a project database. Each test calls make() with capability flags; it
 * builds the platform, the model and Qt's model tester in that order, then routes changes of the
 * stored test pattern properties into the model. The tests open or close the project by hand and
 * read the rows back through their roles, where role 257 carries the pattern number.
 */
#include "../frames/frame_models_database.h"

#include <models/test_patterns/test_pattern_model.h>

#include <marking_translator.h>

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QImage>

#include <memory>

namespace TestPatternModelTestCases {

// With this bit opening a project adds patterns 24 and 19 as two more rows; without it the model
// stays at sixteen.
constexpr quint64 customPatternsBit = quint64(1) << 34;

class TestPatternModelTest : public FrameModelsDatabaseTest
{
protected:
    // Call this before any change of the properties that the model should hear. The handler uses
    // m_model without a null test, so no such change may be committed once TearDown() has reset
    // the model.
    void make(quint64 flags)
    {
        m_platform = std::make_shared<FrameTestPlatform>(12, flags);
        m_model = std::make_unique<TestPatternModel>(*m_platform, nullptr);
        // Fatal mode aborts the run at the first inconsistent index or row signal, so the row
        // insertions and removals are checked without any expectation in the tests.
        m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
        watchObject(Halcyte::testPatternPropertiesTag,
                    [this](Archive::ObjectChangeSignal const& s) { m_model->onTestPatternPropertiesChange(s); });
    }
    void TearDown() override
    {
        // The tester observes the model and therefore goes first. The platform stays until the
        // fixture is destroyed, because the model was built on a reference to it.
        m_tester.reset();
        m_model.reset();
        FrameModelsDatabaseTest::TearDown();
    }

    // Asks for the size at which the icons are drawn, 64 x 36, so pixel positions in the tests
    // need no scaling. An unknown pattern gives a null image.
    QImage picture(TestPatternType type) const
    {
        QModelIndex const index = m_model->indexForTestPattern(type);
        return index.data(Qt::DecorationRole).value<QIcon>().pixmap(64, 36).toImage();
    }

    // Members are destroyed in reverse order, so the platform must stay declared ahead of the
    // model, and the model ahead of the tester.
    std::shared_ptr<FrameTestPlatform> m_platform;
    std::unique_ptr<TestPatternModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(TestPatternModelTest, SixteenFixedRowsForEveryFamily)
{
    make(0);
    ASSERT_EQ(m_model->rowCount(), 16);
    // The rows follow a fixed order, not the numeric one: row 1 holds 8, row 10 holds 26 and row
    // 11 holds 12.
    int const types[] = {1, 8, 2, 3, 4, 5, 6, 7, 9, 10, 26, 12, 17, 14, 21, 22};
    for (int row = 0; row < 16; ++row) {
        QModelIndex const index = m_model->index(row, 0);
        EXPECT_EQ(index.data(257).toInt(), types[row]) << row;
        EXPECT_FALSE(index.data(Qt::DecorationRole).value<QIcon>().isNull()) << row;
        EXPECT_EQ(index.data(Qt::ToolTipRole), index.data(Qt::DisplayRole));
    }
    EXPECT_EQ(m_model->index(0, 0).data().toString(), QStringLiteral("Kestrand"));
    EXPECT_EQ(m_model->index(10, 0).data().toString(), QString::fromUtf8("45\u00b0 Grid"));
    EXPECT_EQ(m_model->index(15, 0).data().toString(), QStringLiteral("SMPTE Bars"));
    EXPECT_EQ(m_model->sortRole(), 257);
    // The mask keeps just these two bits, so an empty result means the item can be neither edited
    // nor selected.
    EXPECT_EQ(m_model->item(0)->flags() & (Qt::ItemIsEditable | Qt::ItemIsSelectable), Qt::ItemFlags());
    // For an icon without sizes value(0) yields an invalid QSize, which fails the comparison
    // instead of reading past the list.
    QSize const size = m_model->index(3, 0).data(Qt::DecorationRole).value<QIcon>().availableSizes().value(0);
    EXPECT_EQ(size, QSize(64, 36));

    m_model->onProjectOpened();
    EXPECT_EQ(m_model->rowCount(), 16) << "no custom patterns on this family";
    m_model->onProjectClosed();
    EXPECT_EQ(m_model->rowCount(), 16);
}

TEST_F(TestPatternModelTest, CustomPatternsComeAndGoWithTheProject)
{
    make(customPatternsBit);
    EXPECT_FALSE(m_model->indexForTestPattern(TestPatternType(24)).isValid());
    // The second pass shows that closing removes the rows fully: the count runs 16, 18, 16, 18,
    // 16, with no duplicates left behind.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        m_model->onProjectOpened();
        ASSERT_EQ(m_model->rowCount(), 18);
        EXPECT_EQ(m_model->index(16, 0).data(257).toInt(), 24);
        EXPECT_EQ(m_model->index(17, 0).data(257).toInt(), 19);
        EXPECT_EQ(m_model->index(16, 0).data().toString(), QStringLiteral("Custom Colour"));
        EXPECT_EQ(m_model->index(17, 0).data().toString(), QStringLiteral("Custom Gradient"));
        EXPECT_TRUE(m_model->hasTestPattern(TestPatternType(19)));
        m_model->onProjectClosed();
        EXPECT_EQ(m_model->rowCount(), 16);
        EXPECT_FALSE(m_model->hasTestPattern(TestPatternType(24)));
    }
}

TEST_F(TestPatternModelTest, OnlyTheGradientIsRedrawnByAnOrientationChange)
{
    make(customPatternsBit);
    // Stored before the project is opened, so the first icons are already drawn from these
    // colours. Channels have 16 bits: 65535 becomes 255 in the icon.
    change<TestPatternProperties>(Halcyte::testPatternPropertiesTag, [](TestPatternProperties& p) {
        p.customColour = ColourData(65535, 0, 0);
        p.foregroundColour = ColourData(0, 0, 0);
        p.backgroundColour = ColourData(65535, 65535, 65535);
        p.gradientOrientation = Qt::Horizontal;
    });
    m_model->onProjectOpened();
    QImage const colour = picture(TestPatternType(24));
    EXPECT_EQ(colour.pixelColor(10, 10), QColor(255, 0, 0));
    QImage const horizontal = picture(TestPatternType(19));
    // The gradient starts with the black foreground, so x = 1 is darker than x = 62. Row 18 is the
    // middle of the 36 rows.
    EXPECT_LT(qGray(horizontal.pixel(1, 18)), qGray(horizontal.pixel(62, 18))) << "dark at the left";
    // A cache key changes when an icon is replaced by a newly drawn one, so equal keys before and
    // after show that the icon was left alone.
    qint64 const colourKey = m_model->indexForTestPattern(TestPatternType(24)).data(Qt::DecorationRole)
                                 .value<QIcon>()
                                 .cacheKey();
    qint64 const gradientKey = m_model->indexForTestPattern(TestPatternType(19)).data(Qt::DecorationRole)
                                   .value<QIcon>()
                                   .cacheKey();

    change<TestPatternProperties>(Halcyte::testPatternPropertiesTag,
                                  [](TestPatternProperties& p) { p.gradientOrientation = Qt::Vertical; });
    QImage const vertical = picture(TestPatternType(19));
    EXPECT_LT(qGray(vertical.pixel(32, 1)), qGray(vertical.pixel(32, 34))) << "dark at the top";
    // Along one row a vertical gradient has a single grey, which rules out a leftover horizontal
    // part.
    EXPECT_EQ(qGray(vertical.pixel(1, 18)), qGray(vertical.pixel(62, 18)));
    EXPECT_NE(m_model->indexForTestPattern(TestPatternType(19)).data(Qt::DecorationRole).value<QIcon>().cacheKey(),
              gradientKey);
    EXPECT_EQ(m_model->indexForTestPattern(TestPatternType(24)).data(Qt::DecorationRole).value<QIcon>().cacheKey(),
              colourKey);
}

TEST_F(TestPatternModelTest, RetranslationKeepsTheToolTips)
{
    make(customPatternsBit);
    m_model->onProjectOpened();
    // The translator must exist before retranslate(), which looks the names up again. The mark in
    // brackets shows the translation context, and only the display text takes it on.
    MarkingTranslator translator;
    m_model->retranslate();
    EXPECT_EQ(m_model->index(1, 0).data().toString(), QStringLiteral("[QStandardItemModel]White"));
    EXPECT_EQ(m_model->index(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("White"));
    EXPECT_EQ(m_model->index(10, 0).data().toString(), QString::fromUtf8("[QStandardItemModel]45\u00b0 Grid"));
    EXPECT_EQ(m_model->index(17, 0).data().toString(), QStringLiteral("[QStandardItemModel]Custom Gradient"));
}

} // namespace TestPatternModelTestCases
