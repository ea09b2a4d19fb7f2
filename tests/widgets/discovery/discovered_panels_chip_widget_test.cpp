#include <widgets/discovery/discovered_panels_breadcrumb_delegate.h>
#include <widgets/discovery/discovered_panels_chip_widget.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace DiscoveredChipTests {

QString const lineSeparator(QChar(0x2028));

class ChipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chip.setId(QStringLiteral("007"));
        chip.setSectionCount(2);
        chip.setUserData(0, QStringLiteral("string"));
        chip.setUserData(1, QStringLiteral("roots"));
        chip.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chip));
    }

    // The x of a point inside section i, past the id.
    int sectionX(unsigned int i) const
    {
        int const origin = chip.sizeHint().width() - int(chip.sectionCount()) * 99;
        return origin + int(i) * 99 + 50;
    }

    void moveTo(int x) { QTest::mouseMove(&chip, QPoint(x, chip.height() / 2)); }

    DiscoveredPanelsChipWidget chip;
};

// The size follows the Part's formula: sections of S + 2P + 1 and the id
// with its gap; the height holds the id font or two section lines.
TEST_F(ChipTest, SizeFollowsSectionsAndId)
{
    QSize const withId = chip.sizeHint();
    chip.setId(QString());
    QSize const bare = chip.sizeHint();
    EXPECT_EQ(bare.width(), 2 * 99 + 1);
    EXPECT_GT(withId.width(), bare.width() + 2);
    chip.setSectionCount(3);
    EXPECT_EQ(chip.sizeHint().width(), 3 * 99 + 1);
    EXPECT_EQ(chip.minimumSizeHint(), chip.sizeHint());
    EXPECT_GE(chip.sizeHint().height(), 2 * QFontMetrics(chip.font()).height() / 2);
    chip.setSectionCount(0);
    EXPECT_EQ(chip.sectionCount(), 3u) << "no sections is ignored";
}

// The text colour is chosen by integer luma against 125.
TEST_F(ChipTest, TextColourByLuma)
{
    struct Case {
        QColor colour;
        QColor text;
    } const cases[] = {
        {QColor(0, 0, 255), Qt::white},
        {QColor(255, 255, 0), Qt::black},
        {QColor(), Qt::white},
        {QColor(0, 213, 0), Qt::black},  // luma 125
        {QColor(0, 212, 0), Qt::white},  // luma 124
    };
    for (Case const& c : cases) {
        chip.setColour(c.colour);
        EXPECT_EQ(chip.textColour(), c.text) << c.colour.name().toStdString();
    }
}

// No panels make the chip Empty and inert; panels bring it back.
TEST_F(ChipTest, PanelCountSetsTextAndStyle)
{
    QSignalSpy clicked(&chip, &DiscoveredPanelsChipWidget::clicked);
    chip.setPanelCount(0, 0);
    EXPECT_EQ(chip.text(0), QStringLiteral("No fixtures detected"));
    EXPECT_EQ(chip.style(), DiscoveredPanelsChipWidget::Empty);
    moveTo(sectionX(0));
    QTest::mouseClick(&chip, Qt::LeftButton, Qt::NoModifier, QPoint(sectionX(0), chip.height() / 2));
    EXPECT_EQ(clicked.count(), 0);

    chip.setPanelCount(3, 1);
    EXPECT_EQ(chip.text(0), QStringLiteral("3 fixtures") + lineSeparator + QStringLiteral("in 1 strings"));
    EXPECT_EQ(chip.style(), DiscoveredPanelsChipWidget::Filled);
    QTest::mouseClick(&chip, Qt::LeftButton, Qt::NoModifier, QPoint(sectionX(0), chip.height() / 2));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toString(), QStringLiteral("string"));
}

// Hover signals come once per section: the id belongs to section 0, moving
// within a section emits nothing, leaving emits mouseOut.
TEST_F(ChipTest, HoverSignalsOncePerSection)
{
    QSignalSpy in(&chip, &DiscoveredPanelsChipWidget::mouseIn);
    QSignalSpy out(&chip, &DiscoveredPanelsChipWidget::mouseOut);
    moveTo(5);
    ASSERT_EQ(in.count(), 1);
    EXPECT_EQ(chip.hoverSectionIndex(), 0u);
    moveTo(sectionX(0));
    moveTo(sectionX(0) + 10);
    EXPECT_EQ(in.count(), 1) << "the id and section 0 are one section";
    moveTo(sectionX(1));
    ASSERT_EQ(in.count(), 2);
    EXPECT_EQ(out.count(), 1);
    EXPECT_EQ(out.at(0).at(0).toString(), QStringLiteral("string"));
    EXPECT_EQ(in.at(1).at(0).toString(), QStringLiteral("roots"));

    // The same data again re-emits nothing; new data on the hovered section
    // leaves with the old and enters with the new.
    chip.setUserData(1, QStringLiteral("roots"));
    EXPECT_EQ(in.count(), 2);
    chip.setUserData(1, QStringLiteral("other"));
    EXPECT_EQ(out.count(), 2);
    EXPECT_EQ(in.count(), 3);

    // Dropping the hovered section reports its leaving first.
    chip.setSectionCount(1);
    ASSERT_EQ(out.count(), 3);
    EXPECT_EQ(out.at(2).at(0).toString(), QStringLiteral("other"));
    EXPECT_EQ(chip.hoverSectionIndex(), DiscoveredPanelsChipWidget::noSection);

    moveTo(5);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&chip, &leave);
    EXPECT_EQ(out.count(), 4);
}

// Invalid data neither hovers nor clicks.
TEST_F(ChipTest, InvalidDataIsInert)
{
    chip.setUserData(0, QVariant());
    QSignalSpy in(&chip, &DiscoveredPanelsChipWidget::mouseIn);
    QSignalSpy clicked(&chip, &DiscoveredPanelsChipWidget::clicked);
    moveTo(sectionX(0));
    QTest::mouseClick(&chip, Qt::LeftButton, Qt::NoModifier, QPoint(sectionX(0), chip.height() / 2));
    EXPECT_EQ(in.count(), 0);
    EXPECT_EQ(clicked.count(), 0);
}

// The current crumb never lights up; earlier ones do when hovered or pressed.
TEST(DiscoveredBreadcrumbDelegate, CrumbColours)
{
    struct Case {
        BreadcrumbWidget::CrumbType type;
        QStyle::State state;
        QColor colour;
    } const cases[] = {
        {BreadcrumbWidget::FirstCrumb, QStyle::State_MouseOver, Qt::white},
        {BreadcrumbWidget::MiddleCrumb, QStyle::State_Active, Qt::white},
        {BreadcrumbWidget::MiddleCrumb, QStyle::State_None, HalcyteColours::nearWhite},
        {BreadcrumbWidget::LastCrumb, QStyle::State_MouseOver, HalcyteColours::nearWhite},
        {BreadcrumbWidget::LastCrumb, QStyle::State_Active, HalcyteColours::nearWhite},
    };
    for (Case const& c : cases)
        EXPECT_EQ(DiscoveredPanelsBreadcrumbDelegate::textColour(c.type, c.state), c.colour);
    BreadcrumbWidget crumbs;
    DiscoveredPanelsBreadcrumbDelegate delegate;
    QFontMetricsF const metrics(crumbs.font());
    EXPECT_EQ(delegate.breadcrumbSizeHint(QStringLiteral("Trunks"), QIcon(), &crumbs),
              QSize(int(metrics.horizontalAdvance(QStringLiteral("Trunks")) + 8), int(metrics.height() + 4)));
    EXPECT_EQ(delegate.separatorSizeHint(&crumbs).width(), 15);
}

} // namespace DiscoveredChipTests
