/*
 * Checks a stack of pages whose size hints follow the current page, except in dimensions marked as
 * fixed, where the largest value over all pages counts. A table runs through the combinations on
 * one shared stack of two pages.
 */
#include <gorvik_widgets/layout/shrink_wrapped_stacked_widget.h>

#include <gtest/gtest.h>

namespace {

// Returns the two hints it was given, so the expected sizes can be read straight from the
// constructor arguments.
class Page : public QWidget
{
public:
    Page(QSize hint, QSize minimum) : m_hint(hint), m_minimum(minimum) {}
    QSize sizeHint() const override { return m_hint; }
    QSize minimumSizeHint() const override { return m_minimum; }

private:
    QSize m_hint;
    QSize m_minimum;
};

TEST(ShrinkWrappedStackedWidgetTest, HintsFollowTheCurrentPageOutsideTheFixedDimensions)
{
    ShrinkWrappedStackedWidget stack;
    // Without pages there is nothing to measure and the hint is empty.
    EXPECT_EQ(stack.sizeHint(), QSize(0, 0));
    stack.setFixedDimension(Qt::Horizontal);
    EXPECT_EQ(stack.sizeHint().height(), 0);
    EXPECT_EQ(stack.minimumSizeHint().height(), 0);

    stack.addWidget(new Page(QSize(300, 40), QSize(100, 20)));
    stack.addWidget(new Page(QSize(120, 200), QSize(60, 90)));

    struct Case {
        Qt::Orientations fixed;
        int page;
        QSize hint;
        QSize minimum;
    };
    // With the width fixed and page 1 current, the width is max(300, 120) = 300 and the height is
    // the page's own 200. The minimum follows the same rule: max(100, 60) = 100 by 90.
    Case const cases[] = {
        {{}, 0, {300, 40}, {100, 20}},
        {{}, 1, {120, 200}, {60, 90}},
        {Qt::Horizontal, 0, {300, 40}, {100, 20}},
        {Qt::Horizontal, 1, {300, 200}, {100, 90}},
        {Qt::Vertical, 0, {300, 200}, {100, 90}},
        {Qt::Vertical, 1, {120, 200}, {60, 90}},
        {Qt::Horizontal | Qt::Vertical, 1, {300, 200}, {100, 90}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.fixed) << " page " << c.page);
        // The stack keeps its state between rounds, so both the fixed dimensions and the page are
        // set each time.
        stack.setFixedDimension(c.fixed);
        stack.setCurrentIndex(c.page);
        EXPECT_EQ(stack.sizeHint(), c.hint);
        EXPECT_EQ(stack.minimumSizeHint(), c.minimum);
    }
}

} // namespace
