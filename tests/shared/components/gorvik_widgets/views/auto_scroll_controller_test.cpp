/*
 * Checks where auto-scrolling begins, how far a tick scrolls and when the timer runs. A test
 * starts the controller with directions, puts the real pointer somewhere with pointAt and calls
 * tick(), which hands the controller its own timer event, so nothing waits for real time. The
 * pointer is read at the tick, so pointAt has to come first. The effect shows in the scroll bars,
 * the scrolled signal and timerId(), which is 0 while no timer runs.
 */
#include <gorvik_widgets/views/auto_scroll_controller.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimerEvent>

namespace {

// A scroll area of 200 x 150 over content of 2000 x 2000, scrolled to the
// middle, with the pointer placed on the screen as a user would rest it.
class AutoScroll : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without scroll bars and frame the viewport is exactly as large as the area, which the
        // pixel numbers in the tests rely on. Hidden bars still keep their values and scroll the
        // content.
        m_area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_area.setFrameShape(QFrame::NoFrame);
        m_content.resize(2000, 2000);
        m_area.setWidget(&m_content);
        m_area.resize(200, 150);
        m_area.show();
        ASSERT_EQ(m_area.viewport()->size(), QSize(200, 150));
        // The bars reach 2000 - 200 = 1800 and 2000 - 150 = 1850, so there is room to scroll in
        // every direction.
        m_area.horizontalScrollBar()->setValue(1000);
        m_area.verticalScrollBar()->setValue(1000);
    }

    // setWidget gave the content to the area, which deletes what it owns. m_content is a member,
    // so it is taken back first.
    void TearDown() override { m_area.takeWidget(); }

    void pointAt(QPoint const& viewportPos)
    {
        QCursor::setPos(m_area.viewport()->mapToGlobal(viewportPos));
        // Makes sure the platform really moved the pointer. A failed ASSERT leaves only this
        // helper; the calling test goes on.
        ASSERT_EQ(m_area.viewport()->mapFromGlobal(QCursor::pos()), viewportPos);
    }

    // One tick of the controller's own timer.
    void tick()
    {
        ASSERT_NE(m_controller.timerId(), 0);
        QTimerEvent event(m_controller.timerId());
        QCoreApplication::sendEvent(&m_controller, &event);
    }

    QPoint scrollPosition() const
    {
        return QPoint(m_area.horizontalScrollBar()->value(), m_area.verticalScrollBar()->value());
    }

    QScrollArea m_area;
    QWidget m_content;
    // Declared after m_area, so the area exists before the controller is built on it and outlives
    // it.
    AutoScrollController m_controller{m_area};
};

TEST_F(AutoScroll, EdgeZonesAreSixteenPixelsAndReachBeyondTheViewport)
{
    struct Case {
        QPoint pos;
        bool scrolls;
    };
    // On the left and at the top, positions up to 15 scroll. On the other sides it is 16 before
    // the last pixel and beyond: 199 - 16 = 183 and 149 - 16 = 133.
    Case const cases[] = {
        {{100, 75}, false}, {{15, 75}, true},  {{16, 75}, false}, {{100, 15}, true}, {{182, 75}, false},
        {{183, 75}, true},  {{100, 132}, false}, {{100, 133}, true}, {{-50, 75}, true}, {{100, 400}, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos.x() << ", " << c.pos.y());
        EXPECT_EQ(m_controller.shouldAutoScroll(c.pos), c.scrolls);
    }
    m_controller.setEnabled(false);
    EXPECT_FALSE(m_controller.shouldAutoScroll(QPoint(0, 0)));
}

TEST_F(AutoScroll, StepsGrowWithTheDistanceBeyondTheEdge)
{
    struct Case {
        char const* name;
        QPoint pos;
        QPoint delta;
    };
    // The viewport's last row and column are 149 and 199.
    Case const cases[] = {
        {"10 inside the bottom", {100, 139}, {0, 16}},
        {"32 below the bottom", {100, 149 + 32}, {0, 40}},
        {"100 below the bottom", {100, 149 + 100}, {0, 64}},
        {"at the top edge", {100, 0}, {0, -16}},
        {"64 left of the left edge", {-64, 75}, {-64, 0}},
        {"in a corner", {199 + 16, -16}, {28, -28}},
    };
    QSignalSpy scrolled(&m_controller, &AutoScrollController::scrolled);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_controller.startAutoScroll(AutoScrollController::ScrollHorizontal | AutoScrollController::ScrollVertical);
        pointAt(c.pos);
        // The position carries over from case to case, so only the difference is compared.
        QPoint const before = scrollPosition();
        tick();
        EXPECT_EQ(scrollPosition() - before, c.delta);
        // One signal covers both axes, as the corner case shows. takeFirst needs an entry, and
        // removing it leaves the spy empty for the next case.
        ASSERT_EQ(scrolled.count(), 1);
        EXPECT_EQ(scrolled.takeFirst().at(0).toPoint(), c.delta);
    }
}

TEST_F(AutoScroll, MovingBackToTheMiddleStopsTheTimerAfterTheNextTick)
{
    m_controller.startAutoScroll(AutoScrollController::ScrollVertical);
    pointAt(QPoint(100, 140));
    tick();
    EXPECT_EQ(scrollPosition(), QPoint(1000, 1016));
    QSignalSpy scrolled(&m_controller, &AutoScrollController::scrolled);
    pointAt(QPoint(100, 75));
    // This tick finds the pointer outside the zones: it scrolls nothing, stops the timer and
    // forgets the directions.
    tick();
    EXPECT_EQ(scrolled.count(), 0);
    EXPECT_EQ(m_controller.timerId(), 0);
    EXPECT_FALSE(m_controller.directions());
}

TEST_F(AutoScroll, AtTheEndOfAScrollBarTheStepIsStillReported)
{
    m_area.verticalScrollBar()->setValue(m_area.verticalScrollBar()->maximum());
    m_controller.startAutoScroll(AutoScrollController::ScrollVertical);
    QSignalSpy scrolled(&m_controller, &AutoScrollController::scrolled);
    pointAt(QPoint(100, 145));
    tick();
    tick();
    // The signal carries the step asked for, not the distance moved: the bar stays at its maximum,
    // both ticks are reported and the timer runs on.
    EXPECT_EQ(scrolled.count(), 2);
    EXPECT_EQ(m_area.verticalScrollBar()->value(), m_area.verticalScrollBar()->maximum());
    EXPECT_NE(m_controller.timerId(), 0);
}

TEST_F(AutoScroll, StartingAndStoppingDirections)
{
    m_controller.startAutoScroll(AutoScrollController::ScrollHorizontal);
    int const timer = m_controller.timerId();
    EXPECT_NE(timer, 0);
    // A second start replaces the directions instead of adding to them, and keeps the running
    // timer.
    m_controller.startAutoScroll(AutoScrollController::ScrollVertical);
    EXPECT_EQ(m_controller.timerId(), timer);
    EXPECT_EQ(m_controller.directions(), AutoScrollController::Directions(AutoScrollController::ScrollVertical));
    // Horizontal is no longer set, so taking it away changes nothing; the timer stops when the
    // last direction goes.
    m_controller.stopAutoScroll(AutoScrollController::ScrollHorizontal);
    EXPECT_NE(m_controller.timerId(), 0);
    m_controller.stopAutoScroll(AutoScrollController::ScrollVertical);
    EXPECT_EQ(m_controller.timerId(), 0);

    m_controller.startAutoScroll(AutoScrollController::ScrollVertical);
    m_controller.setEnabled(false);
    EXPECT_EQ(m_controller.timerId(), 0);
    EXPECT_FALSE(m_controller.directions());
    // While disabled, a start is ignored and no timer is created.
    m_controller.startAutoScroll(AutoScrollController::ScrollVertical);
    EXPECT_EQ(m_controller.timerId(), 0);
}

} // namespace
