/*
 * Drives a ThumbWheelWidget with nudges, wheel turns and synthetic mouse moves, and checks where
 * its value lands and what it reports. The fixture records three signals: valueChanged carries the
 * requested difference rather than the value, stepChange the direction as a bool, and
 * doubleValueChanged the position reached. Tests that read the signals clear the spies just before
 * they act, so index 0 is the first signal of the action under test. A recording cursor warp takes
 * the place of the real pointer, so the drag tests can feed moves relative to a fixed press point.
 */
#include <widgets/controls/cursor_warp.h>
#include <widgets/controls/thumb_wheel_widget.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Records where the wheel puts the pointer back.
class RecordingCursorWarp : public CursorWarp
{
public:
    void warpTo(QPoint const& position) override { positions.push_back(position); }
    std::vector<QPoint> positions;
};

class ThumbWheelWidgetTest : public ::testing::Test
{
protected:
    ThumbWheelWidgetTest()
        : m_differences(&m_wheel, &QAbstractSlider::valueChanged)
        , m_steps(&m_wheel, &ThumbWheelWidget::stepChange)
        , m_positions(&m_wheel, &ThumbWheelWidget::doubleValueChanged)
    {
        m_wheel.setCursorWarp(&m_warp);
        m_wheel.resize(32, 120);
    }
    void clearSpies()
    {
        m_differences.clear();
        m_steps.clear();
        m_positions.clear();
    }
    void sendWheel(int delta, Qt::KeyboardModifiers modifiers)
    {
        QPoint const at(10, 10);
        // The delta is the vertical angle, where Qt counts 120 for one notch of a common mouse.
        // sendEvent delivers at once, so the value can be checked right after the call.
        QWheelEvent wheel(QPointF(at), QPointF(m_wheel.mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&m_wheel, &wheel);
    }
    // A move of the held pointer to that offset from the press point.
    void sendMove(QPoint pressLocal, QPoint offset)
    {
        QPoint const local = pressLocal + offset;
        // The move claims that the left button is held, even after a release or a right press.
        // Where the value then stays put, the wheel goes by the press it saw and not by the
        // buttons in the move.
        QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(local), QPointF(m_wheel.mapToGlobal(local)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&m_wheel, &move);
    }

    // Declared before the spies, because members are built in this order and each spy connects to
    // the wheel in its constructor.
    ThumbWheelWidget m_wheel;
    RecordingCursorWarp m_warp;
    QSignalSpy m_differences;
    QSignalSpy m_steps;
    QSignalSpy m_positions;
};

TEST_F(ThumbWheelWidgetTest, StartsAsAVerticalWheelAtZero)
{
    EXPECT_EQ(m_wheel.orientation(), Qt::Vertical);
    EXPECT_EQ(m_wheel.minimum(), -1000);
    EXPECT_EQ(m_wheel.maximum(), 1000);
    EXPECT_EQ(m_wheel.pageStep(), 10);
    EXPECT_EQ(m_wheel.value(), 0);
    EXPECT_EQ(m_wheel.sizeHint(), QSize(20, 80));
    EXPECT_EQ(m_wheel.cogCount(), 17);
    m_wheel.setCogCount(0);
    EXPECT_EQ(m_wheel.cogCount(), 17);

    // The arguments are minimum, maximum, page step, value and orientation. Fractions are cut
    // towards zero, so -5.7 gives -5 where rounding down would give -6.
    ThumbWheelWidget horizontal(-5.7, 9.9, 3.5, 2.2, Qt::Horizontal);
    EXPECT_EQ(horizontal.minimum(), -5);
    EXPECT_EQ(horizontal.maximum(), 9);
    EXPECT_EQ(horizontal.pageStep(), 3);
    EXPECT_EQ(horizontal.value(), 2);
    EXPECT_EQ(horizontal.sizeHint(), QSize(80, 20));
    EXPECT_EQ(horizontal.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

TEST_F(ThumbWheelWidgetTest, WrappedTargetsReportUnwrappedDifferences)
{
    m_wheel.setWrapsAround(true);
    struct Case {
        int from;
        int target;
        int lands;
    };
    // The range spans 2000, and a target outside it moves by whole spans: 1001 - 2000 = -999,
    // -1003 + 2000 = 997, 4500 - 2 * 2000 = 500. -5000 + 2 * 2000 lands on the lower end, -1000,
    // and not on 1000.
    Case const cases[] = {{1000, 1001, -999}, {-1000, -1003, 997}, {0, 4500, 500}, {0, -5000, -1000}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.target);
        m_wheel.setValue(c.from);
        clearSpies();
        m_wheel.setDoubleValue(c.target);
        EXPECT_EQ(m_wheel.value(), c.lands);
        ASSERT_EQ(m_differences.count(), 1);
        // The difference is the one asked for, not the jump in value: from 1000 to 1001 it is 1,
        // although the value goes to -999.
        EXPECT_EQ(m_differences.at(0).at(0).toInt(), c.target - c.from);
        ASSERT_EQ(m_steps.count(), 1);
        EXPECT_EQ(m_steps.at(0).at(0).toBool(), c.target > c.from);
        ASSERT_EQ(m_positions.count(), 1);
        EXPECT_EQ(m_positions.at(0).at(0).toDouble(), double(c.lands));
    }
}

TEST_F(ThumbWheelWidgetTest, WithoutWrappingTheEndsHold)
{
    m_wheel.setValue(998);
    clearSpies();
    // 998 + 5 = 1003 is held at 1000, yet the reported difference stays 5 and not the 2 that the
    // value moved.
    m_wheel.externalNudge(5);
    EXPECT_EQ(m_wheel.value(), 1000);
    EXPECT_EQ(m_differences.at(0).at(0).toInt(), 5);
    EXPECT_TRUE(m_steps.at(0).at(0).toBool());
    EXPECT_EQ(m_positions.at(0).at(0).toDouble(), 1000.0);

    // The current value: no step, a difference of 0.
    clearSpies();
    m_wheel.setDoubleValue(1000);
    EXPECT_EQ(m_steps.count(), 0);
    EXPECT_EQ(m_differences.at(0).at(0).toInt(), 0);
    EXPECT_EQ(m_positions.at(0).at(0).toDouble(), 1000.0);
}

TEST_F(ThumbWheelWidgetTest, EmptyRangeClampsEvenWhenWrapping)
{
    m_wheel.setWrapsAround(true);
    // A range from 7 to 7 has a span of 0, so there is nothing to wrap by and the value must stay
    // at 7. Painting has to cope with the empty range as well.
    m_wheel.setRange(7, 7);
    clearSpies();
    m_wheel.externalNudge(3);
    EXPECT_EQ(m_wheel.value(), 7);
    EXPECT_EQ(m_differences.at(0).at(0).toInt(), 3);
    m_wheel.externalNudge(-30);
    EXPECT_EQ(m_wheel.value(), 7);
    m_wheel.show();
    EXPECT_FALSE(m_wheel.grab().isNull());
}

TEST_F(ThumbWheelWidgetTest, WheelNotchesMovePageOrSingleSteps)
{
    struct Case {
        int delta;
        Qt::KeyboardModifiers modifiers;
        int moved;
    };
    // A plain notch moves by the page step of 10, one with Ctrl by 1: -240 gives -20, 360 with
    // Ctrl gives 3. Less than a notch counts as a whole one, so 30 gives 10, and a delta of 0
    // counts as one notch up.
    Case const cases[] = {{30, Qt::NoModifier, 10},       {-240, Qt::NoModifier, -20}, {120, Qt::NoModifier, 10},
                          {-30, Qt::NoModifier, -10},     {360, Qt::ControlModifier, 3},
                          {-60, Qt::ControlModifier, -1}, {0, Qt::NoModifier, 10}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.delta);
        m_wheel.setValue(0);
        sendWheel(c.delta, c.modifiers);
        EXPECT_EQ(m_wheel.value(), c.moved);
    }
}

TEST_F(ThumbWheelWidgetTest, DraggingMeasuresFromThePressPointThroughTheWarp)
{
    m_wheel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_wheel));
    QPoint const press(16, 60);
    QTest::mousePress(&m_wheel, Qt::LeftButton, Qt::NoModifier, press);
    EXPECT_EQ(m_wheel.cursor().shape(), Qt::BlankCursor);
    clearSpies();
    // Up raises a vertical wheel by one per pixel and sideways movement is ignored: 10, then 10 +
    // 4 = 14, then 14 - 25 = -11.
    sendMove(press, QPoint(0, -10));
    EXPECT_EQ(m_wheel.value(), 10);
    // The pointer went back to the press point, so the next move counts from
    // there again.
    sendMove(press, QPoint(3, -4));
    EXPECT_EQ(m_wheel.value(), 14);
    sendMove(press, QPoint(0, 25));
    EXPECT_EQ(m_wheel.value(), -11);
    ASSERT_EQ(m_warp.positions.size(), 3u);
    for (QPoint const& position : m_warp.positions)
        EXPECT_EQ(position, m_wheel.mapToGlobal(press));
    EXPECT_EQ(m_differences.count(), 3);
    EXPECT_EQ(m_differences.at(2).at(0).toInt(), -25);

    QTest::mouseRelease(&m_wheel, Qt::LeftButton, Qt::NoModifier, press);
    EXPECT_NE(m_wheel.cursor().shape(), Qt::BlankCursor);
    sendMove(press, QPoint(0, -50));
    EXPECT_EQ(m_wheel.value(), -11);
    EXPECT_EQ(m_warp.positions.size(), 3u);
}

TEST_F(ThumbWheelWidgetTest, OtherButtonsAndHorizontalDrags)
{
    m_wheel.show();
    QTest::mousePress(&m_wheel, Qt::RightButton, Qt::NoModifier, QPoint(16, 60));
    sendMove(QPoint(16, 60), QPoint(0, -10));
    EXPECT_EQ(m_wheel.value(), 0);
    QTest::mouseRelease(&m_wheel, Qt::RightButton, Qt::NoModifier, QPoint(16, 60));

    m_wheel.setOrientation(Qt::Horizontal);
    QTest::mousePress(&m_wheel, Qt::LeftButton, Qt::NoModifier, QPoint(16, 60));
    // A horizontal wheel follows x alone: 6 to the right adds 6, and the 10 pixels upwards add
    // nothing.
    sendMove(QPoint(16, 60), QPoint(6, -10));
    EXPECT_EQ(m_wheel.value(), 6);
    QTest::mouseRelease(&m_wheel, Qt::LeftButton, Qt::NoModifier, QPoint(16, 60));
}

TEST_F(ThumbWheelWidgetTest, TheWarpsMoveBackToThePressPointIsNoStep)
{
    m_wheel.show();
    QPoint const press(16, 60);
    QTest::mousePress(&m_wheel, Qt::LeftButton, Qt::NoModifier, press);
    clearSpies();
    sendMove(press, QPoint(0, -10));
    // Neither a move with no offset nor one straight sideways may report anything or warp again.
    // If the move caused by a warp led to another warp, the two could go on without end.
    sendMove(press, QPoint(0, 0));
    sendMove(press, QPoint(5, 0));
    EXPECT_EQ(m_differences.count(), 1);
    EXPECT_EQ(m_positions.count(), 1);
    EXPECT_EQ(m_warp.positions.size(), 1u);
    QTest::mouseRelease(&m_wheel, Qt::LeftButton, Qt::NoModifier, press);
}

TEST_F(ThumbWheelWidgetTest, HugeMovesNeitherOverflowNorLoseTheirDirection)
{
    int const intMax = std::numeric_limits<int>::max();
    int const intMin = std::numeric_limits<int>::min();
    m_wheel.setValue(1000);
    clearSpies();
    // 1000 + intMax does not fit in an int. The difference must still come out as intMax with an
    // upward step, while the value holds at the top of the range.
    m_wheel.externalNudge(intMax);
    ASSERT_EQ(m_differences.count(), 1);
    EXPECT_EQ(m_differences.at(0).at(0).toInt(), intMax) << "held at the int limit";
    EXPECT_TRUE(m_steps.at(0).at(0).toBool());
    EXPECT_EQ(m_wheel.value(), 1000);

    // The halved limits make a span of exactly intMax, 1073741823 + 1073741824. A nudge by intMax
    // is then one full turn, so the direction has to come from the requested difference and not
    // from comparing values.
    m_wheel.setRange(intMin / 2, intMax / 2);
    m_wheel.setWrapsAround(true);
    m_wheel.setValue(intMax / 2 - 1);
    clearSpies();
    m_wheel.externalNudge(intMax);
    EXPECT_EQ(m_differences.at(0).at(0).toInt(), intMax);
    EXPECT_GE(m_wheel.value(), intMin / 2);
    EXPECT_LE(m_wheel.value(), intMax / 2);
    m_wheel.externalNudge(intMin);
    EXPECT_FALSE(m_steps.at(1).at(0).toBool());
    EXPECT_EQ(m_differences.at(1).at(0).toInt(), intMin);

    // Converting NaN or a double beyond the int range to int is undefined in C++, so these must be
    // dealt with first: the limits are clamped and NaN becomes 0.
    ThumbWheelWidget const huge(-1e300, 1e300, 1e20, std::nan(""), Qt::Horizontal, nullptr);
    EXPECT_EQ(huge.minimum(), intMin);
    EXPECT_EQ(huge.maximum(), intMax);
    EXPECT_EQ(huge.pageStep(), intMax);
    EXPECT_EQ(huge.value(), 0);
}

TEST_F(ThumbWheelWidgetTest, OnlyTheLeftReleaseEndsTheDragAndTheOwnersCursorComesBack)
{
    m_wheel.setCursor(Qt::SizeVerCursor);
    m_wheel.show();
    QPoint const press(16, 60);
    QTest::mouseRelease(&m_wheel, Qt::LeftButton, Qt::NoModifier, press);
    EXPECT_EQ(m_wheel.cursor().shape(), Qt::SizeVerCursor) << "a release without a drag leaves it";

    QTest::mousePress(&m_wheel, Qt::LeftButton, Qt::NoModifier, press);
    EXPECT_EQ(m_wheel.cursor().shape(), Qt::BlankCursor);
    QTest::mouseRelease(&m_wheel, Qt::RightButton, Qt::NoModifier, press);
    EXPECT_EQ(m_wheel.cursor().shape(), Qt::BlankCursor) << "the left button is still down";
    sendMove(press, QPoint(0, -7));
    EXPECT_EQ(m_wheel.value(), 7);

    QTest::mouseRelease(&m_wheel, Qt::LeftButton, Qt::NoModifier, press);
    EXPECT_EQ(m_wheel.cursor().shape(), Qt::SizeVerCursor);
    EXPECT_TRUE(m_wheel.testAttribute(Qt::WA_SetCursor));

    // With no cursor set by the owner, the end of a drag must leave the default arrow, neither the
    // blank cursor nor the one restored earlier.
    m_wheel.unsetCursor();
    QTest::mousePress(&m_wheel, Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseRelease(&m_wheel, Qt::LeftButton, Qt::NoModifier, press);
    EXPECT_EQ(m_wheel.cursor().shape(), Qt::ArrowCursor) << "no cursor of its own when the owner set none";
}

TEST_F(ThumbWheelWidgetTest, RibsScrollWithTheValueAndHorizontalPaintsOnlyItsBackground)
{
    m_wheel.show();
    QImage const atZero = m_wheel.grab().toImage();
    m_wheel.externalNudge(20);
    QImage const turned = m_wheel.grab().toImage();
    EXPECT_NE(atZero, turned);
    // Left of the ribs the wheel's own blue shows.
    EXPECT_EQ(QColor(atZero.pixel(2, 60)), QColor(32, 64, 128));

    m_wheel.setOrientation(Qt::Horizontal);
    m_wheel.resize(120, 20);
    QImage const flat = m_wheel.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int x = 4; x < 116; ++x)
        ASSERT_EQ(QColor(flat.pixel(x, 10)), QColor(32, 64, 128)) << x;
}

} // namespace
