#include "notification_fixture.h"

#include <widgets/notifications/notification_ticker_widget.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <widget_events.h>

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QHoverEvent>
#include <QTimerEvent>
#include <QVariantAnimation>

#include <string>

namespace {

std::string hex(QColor const& colour)
{
    return colour.name(QColor::HexArgb).toStdString();
}

QList<QAbstractEventDispatcher::TimerInfo> timersOf(QObject* object)
{
    return QAbstractEventDispatcher::instance()->registeredTimers(object);
}

class NotificationTickerWidgetTest : public NotificationFixture
{
protected:
    NotificationTickerWidgetTest()
    {
        m_widget.setTicker(&m_ticker);
        m_widget.resize(300, 28);
        m_widget.show();
    }
    // A corner pixel, where no child paints.
    QColor corner() { return m_widget.grab().toImage().pixelColor(1, 1); }
    void hover(QEvent::Type type)
    {
        QHoverEvent event(type, QPointF(5, 5), QPointF(-1, -1));
        QApplication::sendEvent(&m_widget, &event);
    }

    NotificationController::Ticker m_ticker;
    NotificationTickerWidget m_widget;
};

TEST_F(NotificationTickerWidgetTest, FlashesInTheNotificationsColourOrKeepsASteadyTint)
{
    QColor const background = corner();
    struct Case {
        char const* name;
        Notification::Type type;
        std::uint32_t flags;
        QColor tint;
        bool flashing;
    } const cases[] = {
        {"error flashes red", Notification::Error, 0, HalcyteColours::red, true},
        {"warning flashes blue", Notification::Warning, 0, HalcyteColours::blue, true},
        {"error with a steady tint", Notification::Error, Notification::SteadyTint, HalcyteColours::red, false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        NotificationController::cleanup();
        m_widget.flashAnimation()->stop();
        raise(QStringLiteral("Shown"), c.flags, c.type);
        m_ticker.advance(1);
        EXPECT_EQ(m_widget.flashAnimation()->state() == QAbstractAnimation::Running, true);
        if (!c.flashing)
            m_widget.flashAnimation()->stop();
        // At level 20 the tint is opaque.
        EXPECT_EQ(hex(corner()), hex(c.tint));
        m_widget.flashAnimation()->setCurrentTime(400);
        EXPECT_EQ(hex(corner()), hex(c.flashing ? background : c.tint));
    }
}

TEST_F(NotificationTickerWidgetTest, HoverPausesTheTickerOnlyAfterASecond)
{
    raise(QStringLiteral("First"));
    m_ticker.advance(1);
    ASSERT_FALSE(m_ticker.isPaused());

    // A quick pass: the timer starts and goes again.
    hover(QEvent::HoverEnter);
    ASSERT_EQ(timersOf(&m_widget).size(), 1);
    EXPECT_EQ(timersOf(&m_widget).front().interval, 1000);
    hover(QEvent::HoverLeave);
    EXPECT_TRUE(timersOf(&m_widget).isEmpty());
    EXPECT_FALSE(m_ticker.isPaused());

    // Resting: the timer's expiry pauses until the mouse leaves.
    hover(QEvent::HoverEnter);
    QTimerEvent expiry(timersOf(&m_widget).front().timerId);
    QApplication::sendEvent(&m_widget, &expiry);
    EXPECT_TRUE(m_ticker.isPaused());
    EXPECT_TRUE(timersOf(&m_widget).isEmpty());
    hover(QEvent::HoverLeave);
    EXPECT_FALSE(m_ticker.isPaused());
}

TEST_F(NotificationTickerWidgetTest, WheelStepsThroughTheNotifications)
{
    QUuid const a = raise(QStringLiteral("A"));
    QUuid const b = raise(QStringLiteral("B"));
    raise(QStringLiteral("C"));
    m_ticker.advance(1);
    ASSERT_EQ(m_widget.notificationId(), a);

    sendWheel(&m_widget, -120);
    EXPECT_EQ(m_widget.notificationId(), b);
    sendWheel(&m_widget, 120);
    EXPECT_EQ(m_widget.notificationId(), a);
}

TEST_F(NotificationTickerWidgetTest, FollowsOnlyTheLatestTicker)
{
    NotificationController::Ticker other;
    m_widget.setTicker(&other);
    QUuid const id = raise(QStringLiteral("Only"));
    m_ticker.advance(1);
    EXPECT_TRUE(m_widget.notificationId().isNull());
    other.advance(1);
    EXPECT_EQ(m_widget.notificationId(), id);
}

} // namespace
