#include <gorvik_widgets/input/segmented_control.h>

#include "../widget_events.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <cmath>
#include <vector>

namespace {

std::vector<int> ints(QSignalSpy& spy)
{
    std::vector<int> out;
    for (QList<QVariant> const& args : spy)
        out.push_back(args.at(0).toInt());
    spy.clear();
    return out;
}

class SegmentedControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        control.addSegment(QStringLiteral("Left"), 1);
        control.addSegment(QStringLiteral("Centre"), 2);
        control.addSegment(QStringLiteral("Right"), 3);
    }

    void showAt(int width)
    {
        control.resize(width, control.sizeHint().height());
        control.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    }

    // The middle of a segment, from the display widths.
    QPoint centreOf(int index) const
    {
        double x = 4;
        for (int i = 0; i < index; ++i)
            x += control.segmentWidth(i) + 1;
        return QPoint(int(x + control.segmentWidth(index) / 2), control.height() / 2);
    }

    SegmentedControl control;
};

TEST_F(SegmentedControlTest, MinimumWidthsAddUpAndExtraSpaceIsShared)
{
    QFontMetricsF const metrics(control.font());
    double expected = 2 * 4 + 2; // caps and two separators
    for (QString const& text : {QStringLiteral("Left"), QStringLiteral("Centre"), QStringLiteral("Right")})
        expected += metrics.horizontalAdvance(text) + 8;
    QSize const minimum = control.minimumSizeHint();
    EXPECT_EQ(minimum.width(), int(expected));
    EXPECT_EQ(minimum.height(), int(std::max(metrics.height(), double(control.iconSize().height())) + 8));
    EXPECT_EQ(control.sizeHint(), minimum);

    showAt(minimum.width() + 30);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        double const own = metrics.horizontalAdvance(control.text(i)) + 8;
        EXPECT_DOUBLE_EQ(control.segmentWidth(i), own + 10);
    }

    // Extra space that does not divide evenly goes to the first segments.
    control.resize(minimum.width() + 32, control.height());
    EXPECT_DOUBLE_EQ(control.segmentWidth(0) - (metrics.horizontalAdvance(QStringLiteral("Left")) + 8), 11);
    EXPECT_DOUBLE_EQ(control.segmentWidth(2) - (metrics.horizontalAdvance(QStringLiteral("Right")) + 8), 10);
}

TEST_F(SegmentedControlTest, EmptySegmentIsEightPixelsWideAndIconsCount)
{
    SegmentedControl bare;
    bare.addSegment(QString());
    EXPECT_EQ(bare.minimumSizeHint().width(), 8 + 8);
    bare.setIconSize(QSize(20, 30));
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::red);
    bare.setIcon(0, QIcon(pixmap));
    EXPECT_EQ(bare.minimumSizeHint(), QSize(8 + 20 + 8, 30 + 8));
    bare.setText(0, QStringLiteral("ab"));
    int const text = int(QFontMetricsF(bare.font()).horizontalAdvance(QStringLiteral("ab")));
    EXPECT_NEAR(bare.minimumSizeHint().width(), 8 + 20 + 4 + text + 8, 1);
}

TEST_F(SegmentedControlTest, ClickingMakesAnEnabledSegmentCurrent)
{
    showAt(control.sizeHint().width() + 30);
    QSignalSpy clicked(&control, &SegmentedControl::clicked);
    QSignalSpy current(&control, &SegmentedControl::currentIndexChanged);

    QTest::mouseClick(&control, Qt::LeftButton, {}, centreOf(1));
    EXPECT_EQ(control.currentIndex(), 1);
    EXPECT_EQ(control.getCurrentData(), QVariant(2));
    EXPECT_EQ(ints(current), std::vector<int>{1});
    EXPECT_EQ(ints(clicked), std::vector<int>{1});

    // Again on the current one: clicked only.
    QTest::mouseClick(&control, Qt::RightButton, {}, centreOf(1));
    EXPECT_EQ(ints(current), std::vector<int>{});
    EXPECT_EQ(ints(clicked), std::vector<int>{1});

    // A disabled segment is not made current but still reports the click.
    control.setSegmentEnabled(2, false);
    QTest::mouseClick(&control, Qt::LeftButton, {}, centreOf(2));
    EXPECT_EQ(control.currentIndex(), 1);
    EXPECT_EQ(ints(current), std::vector<int>{});
    EXPECT_EQ(ints(clicked), std::vector<int>{2});

    // On the rounded caps nothing happens.
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(1, 5));
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(control.width() - 2, 5));
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(SegmentedControlTest, HitTestCountsWholePixelsFromTheCap)
{
    showAt(control.sizeHint().width() + 30);
    int const firstEdge = 4 + int(control.segmentWidth(0) + 1);
    struct Case {
        int x;
        int segment;
    };
    Case const cases[] = {{0, -1}, {3, -1}, {4, 0}, {firstEdge - 1, 0}, {firstEdge, 1}, {control.width() - 1, -1}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(control.hitTest(c.x), c.segment);
    }
}

TEST_F(SegmentedControlTest, CurrentIndexIsProgrammableAndNotAdjustedByInsertion)
{
    QSignalSpy current(&control, &SegmentedControl::currentIndexChanged);
    control.setCurrentIndex(3);  // no such segment
    control.setCurrentIndex(-2);
    control.setCurrentIndex(2);
    control.setCurrentIndex(2);
    control.setCurrentIndex(-1);
    EXPECT_EQ(ints(current), (std::vector<int>{2, -1}));

    control.setCurrentIndex(1);
    EXPECT_EQ(control.insertSegment(0, QStringLiteral("First"), 0), 0);
    EXPECT_EQ(control.currentIndex(), 1);
    EXPECT_EQ(control.getCurrentData(), QVariant(1));
    EXPECT_EQ(control.insertSegment(99, QStringLiteral("Last"), 9), 4);
    EXPECT_EQ(control.findData(9), 4);
    EXPECT_EQ(control.findData(42), -1);
    EXPECT_EQ(control.data(7), QVariant());
    control.removeSegment(0);
    control.removeSegment(10);
    EXPECT_EQ(control.count(), 4);
    EXPECT_EQ(control.getCurrentData(), QVariant(2));
}

TEST_F(SegmentedControlTest, ActionSegmentsFollowTheirActions)
{
    showAt(400);
    QAction grid(QStringLiteral("Grid"), nullptr);
    grid.setData(QStringLiteral("grid"));
    grid.setCheckable(true);
    grid.setChecked(true);
    QSignalSpy current(&control, &SegmentedControl::currentIndexChanged);
    EXPECT_EQ(control.addSegment(&grid), 3);
    EXPECT_EQ(control.addSegment(&grid), -1);
    EXPECT_EQ(control.addSegment(static_cast<QAction*>(nullptr)), -1);
    EXPECT_EQ(control.currentIndex(), 3);
    EXPECT_EQ(control.findAction(&grid), 3);
    EXPECT_EQ(control.data(3), QVariant(QStringLiteral("grid")));
    EXPECT_EQ(ints(current), std::vector<int>{3});

    QSignalSpy triggered(&grid, &QAction::triggered);
    control.setSegmentEnabled(3, false);
    QTest::mouseClick(&control, Qt::LeftButton, {}, centreOf(3));
    EXPECT_EQ(triggered.count(), 1);

    control.setCurrentIndex(0);
    grid.setText(QStringLiteral("Grid view"));
    EXPECT_EQ(control.text(3), QStringLiteral("Grid view"));
    grid.setChecked(false);
    grid.setChecked(true);
    EXPECT_EQ(control.currentIndex(), 3);

    control.removeAction(&grid);
    EXPECT_EQ(control.count(), 3);
    EXPECT_EQ(control.findAction(&grid), -1);
}

TEST_F(SegmentedControlTest, SegmentToolTipShowsOverItsSegment)
{
    showAt(300);
    control.setToolTip(1, QStringLiteral("Centre the picture"));
    auto ask = [this](QPoint at) {
        QHelpEvent help(QEvent::ToolTip, at, control.mapToGlobal(at));
        QApplication::sendEvent(&control, &help);
        return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(ask(centreOf(1)), QStringLiteral("Centre the picture"));
    EXPECT_EQ(ask(centreOf(0)), QString());
}

TEST_F(SegmentedControlTest, CapsTakeTheEndSegmentsFill)
{
    showAt(control.sizeHint().width());
    QColor const highlight = control.palette().color(QPalette::Active, QPalette::Highlight);
    QColor const base = control.palette().color(QPalette::Active, QPalette::Base);
    auto capColour = [this](int x) { return control.grab().toImage().pixelColor(x, control.height() / 2); };

    EXPECT_EQ(capColour(2), base);
    control.setCurrentIndex(0);
    EXPECT_EQ(capColour(2), highlight);
    EXPECT_EQ(capColour(control.width() - 3), base);
    control.setCurrentIndex(2);
    EXPECT_EQ(capColour(2), base);
    EXPECT_EQ(capColour(control.width() - 3), highlight);
}

} // namespace
