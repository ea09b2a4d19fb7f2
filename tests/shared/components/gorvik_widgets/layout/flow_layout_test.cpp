/*
 * Checks a layout that places items from left to right and starts a new line when the width runs
 * out. The fixture holds three items of 50 by 20 with gaps of 6 and no margins. Geometry is set
 * directly on the layout, so positions can be compared at once, and heightForWidth() must agree
 * with the lines that result.
 */
#include <gorvik_widgets/layout/flow_layout.h>

#include <gtest/gtest.h>

#include <QStyle>
#include <QWidget>

#include <vector>

namespace {

class FlowLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_layout = new FlowLayout(&m_container, 0, 6, 6);
        for (int i = 0; i < 3; ++i) {
            auto* item = new QWidget(&m_container);
            item->setFixedSize(50, 20);
            // Index -1 appends, so the items keep the order in which they are made.
            m_layout->insertWidget(-1, item);
            m_items.push_back(item);
        }
        m_container.show();
    }

    QWidget m_container;
    FlowLayout* m_layout = nullptr;
    std::vector<QWidget*> m_items;
};

TEST_F(FlowLayoutTest, WrapsWhenTheWidthIsUsedUp)
{
    struct Case {
        int width;
        QPoint positions[3];
        int height;
    };
    // The second item starts at 50 + 6 = 56 and the third at 112. Each further line adds 20 + 6 to
    // the height: 20, 46, 72.
    Case const cases[] = {
        {120, {{0, 0}, {56, 0}, {0, 26}}, 46},
        {162, {{0, 0}, {56, 0}, {0, 26}}, 46}, // the third would end one pixel past the edge
        {163, {{0, 0}, {56, 0}, {112, 0}}, 20},
        {40, {{0, 0}, {0, 26}, {0, 52}}, 72}, // a wide first item still starts the line
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(m_layout->heightForWidth(c.width), c.height);
        m_layout->setGeometry(QRect(0, 0, c.width, c.height));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(m_items[size_t(i)]->geometry(), QRect(c.positions[i], QSize(50, 20))) << i;
    }
    EXPECT_TRUE(m_layout->hasHeightForWidth());
    EXPECT_EQ(m_layout->expandingDirections(), Qt::Orientations());
    // The minimum is the largest single item, not a sum, because each item can have a line of its
    // own.
    EXPECT_EQ(m_layout->minimumSize(), QSize(50, 20));
}

TEST_F(FlowLayoutTest, MarginsAndOffsetsCount)
{
    m_layout->setContentsMargins(5, 7, 5, 3);
    EXPECT_EQ(m_layout->heightForWidth(120), 7 + 20 + 6 + 20 + 3);
    // The largest item plus margins: 5 + 50 + 5 wide and 7 + 20 + 3 high.
    EXPECT_EQ(m_layout->minimumSize(), QSize(60, 30));
    m_layout->setGeometry(QRect(10, 100, 122, 60));
    // Positions include the rectangle's origin: x is 10 + 5 + 50 + 6 = 71 and y is 100 + 7 = 107.
    // The next line is 26 lower.
    EXPECT_EQ(m_items[1]->geometry().topLeft(), QPoint(71, 107));
    EXPECT_EQ(m_items[2]->geometry().topLeft(), QPoint(15, 133));

    FlowLayout empty(2, 6, 6);
    // Without items only the top and bottom margins remain, 2 + 2.
    EXPECT_EQ(empty.heightForWidth(100), 4);
}

TEST_F(FlowLayoutTest, InsertingAndTakingItems)
{
    auto* inserted = new QWidget(&m_container);
    m_layout->insertWidget(1, inserted);
    // A null widget and the layout's own parent are both ignored, so the count below is 3 + 1 = 4.
    m_layout->insertWidget(0, nullptr);
    m_layout->insertWidget(0, &m_container);
    ASSERT_EQ(m_layout->count(), 4);
    EXPECT_EQ(m_layout->itemAt(1)->widget(), inserted);
    EXPECT_EQ(m_layout->itemAt(2)->widget(), m_items[1]);
    EXPECT_EQ(m_layout->itemAt(4), nullptr);
    EXPECT_EQ(m_layout->itemAt(-1), nullptr);
    EXPECT_EQ(m_layout->takeAt(7), nullptr);
    QLayoutItem* taken = m_layout->takeAt(1);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->widget(), inserted);
    delete taken;
    EXPECT_EQ(m_layout->count(), 3);
    // The statement runs in a child process, so this layout keeps its three items. Index 3 would
    // append; 9 lies beyond that.
    EXPECT_DEATH(m_layout->insertWidget(9, new QWidget(&m_container)), "index <= m_items.size");
}

TEST_F(FlowLayoutTest, UnsetSpacingComesFromTheStyle)
{
    QWidget owner;
    // A negative spacing means unset and is looked up in the parent widget's style. The layout
    // without a parent further down has no style to ask and returns -1.
    auto* styled = new FlowLayout(&owner, -1, -1, -1);
    EXPECT_EQ(styled->horizontalSpacing(),
              owner.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &owner));
    EXPECT_EQ(styled->verticalSpacing(), owner.style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, &owner));
    FlowLayout loose(-1, -1, -1);
    EXPECT_EQ(loose.horizontalSpacing(), -1);
}

} // namespace
