#include "notification_fixture.h"

#include <widgets/notifications/notification_feed.h>
#include <widgets/notifications/notification_ticker_widget.h>
#include <widgets/notifications/notification_tool_bar.h>
#include <widgets/notifications/notification_widget.h>

#include <gorvik_widgets/actions/popover_widget_action.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

class NotificationFeedTest : public NotificationFixture
{
protected:
    static std::vector<std::size_t> counts(QSignalSpy& spy)
    {
        std::vector<std::size_t> out;
        for (auto const& args : spy)
            out.push_back(args.at(0).value<std::size_t>());
        spy.clear();
        return out;
    }
};

TEST_F(NotificationFeedTest, FollowsTheControllerAndSkipsNotificationsKeptOutOfFeeds)
{
    QUuid const before = raise(QStringLiteral("Before the feed"));
    NotificationFeed feed;
    QSignalSpy spy(&feed, &NotificationFeed::countChanged);

    QUuid const a = raise(QStringLiteral("A"));
    QUuid const hidden = raise(QStringLiteral("Hidden"), Notification::HiddenFromFeeds);
    QUuid const b = raise(QStringLiteral("B"));
    EXPECT_EQ(counts(spy), (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(feed.count(), 2u);
    EXPECT_EQ(feed.entry(before), nullptr);
    EXPECT_EQ(feed.entry(hidden), nullptr);
    ASSERT_NE(feed.entry(a), nullptr);
    EXPECT_EQ(feed.entry(a)->notificationId(), a);

    // A change that keeps it out of feeds removes the row; a change of a hidden one adds nothing.
    raise(QStringLiteral("B now hidden"), Notification::HiddenFromFeeds, Notification::Tip, b);
    raise(QStringLiteral("Still hidden"), Notification::HiddenFromFeeds, Notification::Tip, hidden);
    EXPECT_EQ(counts(spy), (std::vector<std::size_t>{1}));
    EXPECT_EQ(feed.entry(b), nullptr);

    NotificationController::clear(a);
    EXPECT_EQ(counts(spy), (std::vector<std::size_t>{0}));
    EXPECT_EQ(feed.minimumSizeHint(), QSize(0, 0));
}

TEST_F(NotificationFeedTest, ChangesRefreshTheRowAndTheFilterDecides)
{
    QUuid const kept = NotificationController::createNotificationId();
    NotificationFeed feed([kept](QUuid const& id) { return id == kept; }, nullptr);
    raise(QStringLiteral("Other"));
    raise(QStringLiteral("Old text"), 0, Notification::Tip, kept);
    EXPECT_EQ(feed.count(), 1u);
    raise(QStringLiteral("New text"), 0, Notification::Tip, kept);
    ASSERT_NE(feed.entry(kept), nullptr);
    EXPECT_EQ(feed.entry(kept)->toolTip(), QStringLiteral("New text (more)"));
}

TEST_F(NotificationFeedTest, DismissingARowRemovesItAndDisablesTheToolBarButton)
{
    NotificationToolBar bar;
    bar.addNotficationFeed();
    bar.addNotficationFeed();
    QList<QToolButton*> buttons;
    for (QToolButton* b : bar.findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        buttons.append(b);
    ASSERT_EQ(buttons.size(), 1);
    QToolButton* button = buttons.front();
    EXPECT_EQ(button->defaultAction(), bar.feedAction());
    EXPECT_TRUE(button->autoRaise());
    EXPECT_FALSE(button->isEnabled());

    QUuid const id = raise(QStringLiteral("Check the cable"));
    EXPECT_TRUE(button->isEnabled());

    NotificationFeed* feed = bar.feed();
    feed->resize(300, 100);
    feed->show();
    QCoreApplication::processEvents();
    EXPECT_GT(feed->minimumSizeHint().height(), 0);
    QSignalSpy spy(feed, &NotificationFeed::countChanged);
    auto* dismiss = feed->entry(id)->findChild<QToolButton*>(QStringLiteral("dismissButton"));
    QTest::mouseClick(dismiss, Qt::LeftButton);
    EXPECT_EQ(counts(spy), (std::vector<std::size_t>{0}));
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(NotificationFeedTest, ToolBarTickerGeometry)
{
    NotificationToolBar bar;
    EXPECT_EQ(bar.getTickerMargins(), QMargins(5, 3, 5, 3));
    EXPECT_EQ(bar.tickerWidget()->contentsMargins(), QMargins(5, 3, 5, 3));
    EXPECT_EQ(bar.tickerWidget()->minimumHeight(), 28);
    EXPECT_NE(bar.tickerWidget()->ticker(), nullptr);
    EXPECT_EQ(bar.feed(), nullptr);
}

} // namespace
