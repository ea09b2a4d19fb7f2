#include <gorvik_widgets/notifications/notification_ticker.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimerEvent>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace NotificationTickerTestCases {

using namespace std::chrono_literals;

namespace {

QUuid const kA(QStringLiteral("{00000000-0000-0000-0000-0000000000a1}"));
QUuid const kB(QStringLiteral("{00000000-0000-0000-0000-0000000000b1}"));
QUuid const kC(QStringLiteral("{00000000-0000-0000-0000-0000000000c1}"));
QUuid const kD(QStringLiteral("{00000000-0000-0000-0000-0000000000d1}"));

void notify(QUuid const& id, std::uint32_t flags = 0)
{
    Notification n;
    n.flags = flags;
    NotificationController::notify(n, id);
}

// Delivers at once the time-out of every timer the ticker runs, as if its
// time had passed: what time alone would move, moves now, with no wait.
void elapse(QObject& ticker)
{
    for (QAbstractEventDispatcher::TimerInfo const& timer :
         QAbstractEventDispatcher::instance()->registeredTimers(&ticker)) {
        QTimerEvent event(timer.timerId);
        QCoreApplication::sendEvent(&ticker, &event);
    }
}

std::string name(QUuid const& id)
{
    static std::map<QUuid, std::string> const names = {{kA, "a"}, {kB, "b"}, {kC, "c"}, {kD, "d"}, {QUuid(), "-"}};
    auto const found = names.find(id);
    return found == names.end() ? "?" : found->second;
}

class NotificationTickerTest : public ::testing::Test
{
protected:
    NotificationTickerTest()
        : m_spy(&m_ticker, &NotificationController::Ticker::currentChanged)
    {
    }
    ~NotificationTickerTest() override { NotificationController::cleanup(); }

    // The ids shown since the last call, "-" for none.
    std::string shown()
    {
        std::string out;
        for (QList<QVariant> const& args : m_spy)
            out += name(args.at(0).value<QUuid>());
        m_spy.clear();
        return out;
    }
    // The intervals of the timers the ticker runs now.
    std::vector<int> runningTimers()
    {
        std::vector<int> intervals;
        for (QAbstractEventDispatcher::TimerInfo const& timer :
             QAbstractEventDispatcher::instance()->registeredTimers(&m_ticker))
            intervals.push_back(timer.interval);
        return intervals;
    }
    // Advances n times and returns what was shown.
    std::string advance(int direction, int times)
    {
        for (int i = 0; i < times; ++i)
            m_ticker.advance(direction);
        return shown();
    }

    NotificationController::Ticker m_ticker;
    QSignalSpy m_spy;
};

TEST_F(NotificationTickerTest, ShowsTheFirstAfterTwoSecondsAndEachForFive)
{
    EXPECT_EQ(m_ticker.firstShowTimeout(), 2000ms);
    EXPECT_EQ(m_ticker.notificationTimeout(), 5000ms);

    // The same rotation at a tenth of the times, so the test does not sit
    // through them. When each notification came on is stamped in the signal
    // itself, so a test thread that gets the processor late shifts nothing.
    m_ticker.setFirstShowTimeout(200ms);
    m_ticker.setNotificationTimeout(500ms);
    QElapsedTimer clock;
    std::vector<qint64> shownAt;
    // The stamps end with this case: the fixture's clean-up still changes
    // what the ticker shows, after these locals are gone.
    QObject stamping;
    QObject::connect(&m_ticker, &NotificationController::Ticker::currentChanged, &stamping,
                     [&](NotificationId) { shownAt.push_back(clock.elapsed()); });
    clock.start();
    notify(kA);
    notify(kB);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(runningTimers(), (std::vector<int>{200}));

    ASSERT_TRUE(m_spy.wait(20000));
    EXPECT_EQ(shown(), "a");
    // One display time runs for it, and nothing else.
    EXPECT_EQ(runningTimers(), (std::vector<int>{500})) << "shown for one time-out, not two";

    ASSERT_TRUE(m_spy.wait(20000));
    EXPECT_EQ(shown(), "b");
    // Qt's coarse timers may fire up to 5% early, and when one is moved to
    // a rounder moment its time is kept in whole milliseconds, which drops
    // up to one more; the stamps are whole milliseconds too. A loaded
    // machine only makes them late, so only the lower bounds are timed.
    ASSERT_EQ(shownAt.size(), 2u);
    EXPECT_GE(shownAt[0], 190 - 1);
    EXPECT_GE(shownAt[1] - shownAt[0], 475 - 2);
}

TEST_F(NotificationTickerTest, RotatesInQueueOrderBothWays)
{
    notify(kA);
    notify(kB);
    EXPECT_EQ(advance(1, 1), "a");
    notify(kC); // waits after everything already waiting
    EXPECT_EQ(advance(1, 4), "bcab");
    EXPECT_EQ(advance(-1, 3), "acb");
    EXPECT_EQ(m_ticker.current(), kB);

    // Alone in the queue, a notification stays current without a new signal.
    NotificationController::clear(kA);
    NotificationController::clear(kC);
    EXPECT_EQ(advance(1, 2), "");
    EXPECT_EQ(m_ticker.current(), kB);
}

TEST_F(NotificationTickerTest, FlagsHideOrPushANotificationForward)
{
    notify(kA);
    EXPECT_EQ(advance(1, 1), "a");
    notify(kB);
    notify(kC, Notification::HiddenFromTicker);
    notify(kD, Notification::ShowInTickerAtOnce);
    EXPECT_EQ(shown(), "d");
    EXPECT_EQ(advance(1, 3), "bad");

    // A change of the current notification shows it again; others are quiet.
    notify(kD, Notification::ShowInTickerAtOnce);
    notify(kA);
    EXPECT_EQ(shown(), "d");
}

TEST_F(NotificationTickerTest, RemovingOrIgnoringTheCurrentShowsTheNextAtOnce)
{
    notify(kA);
    notify(kB);
    notify(kC);
    EXPECT_EQ(advance(1, 1), "a");
    NotificationController::clear(kB); // waiting: nothing to show
    EXPECT_EQ(shown(), "");
    NotificationController::clear(kA);
    EXPECT_EQ(shown(), "c");
    NotificationController::ignore(kC, true);
    EXPECT_EQ(shown(), "-");
    NotificationController::ignore(kC, false);
    EXPECT_EQ(advance(1, 1), "c");
}

TEST_F(NotificationTickerTest, AStayingNotificationIsMovedOnlyByOthers)
{
    m_ticker.setNotificationTimeout(150ms);
    notify(kA);
    notify(kB, Notification::ShowInTickerAtOnce | Notification::StaysInTicker);
    EXPECT_EQ(shown(), "b");
    elapse(m_ticker);
    EXPECT_EQ(shown(), "") << "time alone moved a staying notification";

    notify(kC, Notification::ShowInTickerAtOnce);
    EXPECT_EQ(shown(), "c");
    ASSERT_TRUE(m_spy.wait(2000)); // c has a display time
    EXPECT_EQ(shown(), "a");

    struct Case {
        char const* name;
        std::function<void(NotificationController::Ticker&)> move;
        std::string expected;
    };
    Case const cases[] = {
        {"advance", [](NotificationController::Ticker& ticker) { ticker.advance(1); }, "a"},
        {"removal", [](NotificationController::Ticker&) { NotificationController::clear(kB); }, "a"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        NotificationController::Ticker ticker;
        QSignalSpy spy(&ticker, &NotificationController::Ticker::currentChanged);
        ticker.setNotificationTimeout(150ms);
        ticker.addNotification(kA);
        notify(kB, Notification::ShowInTickerAtOnce | Notification::StaysInTicker);
        ticker.addNotification(kB);
        int const before = spy.count();
        elapse(ticker);
        EXPECT_EQ(spy.count(), before) << "time alone moved a staying notification";
        spy.clear();
        c.move(ticker);
        ASSERT_GE(spy.count(), 1);
        EXPECT_EQ(name(spy.at(0).at(0).value<QUuid>()), c.expected);
    }
}

TEST_F(NotificationTickerTest, PausingHoldsTheRotation)
{
    m_ticker.setNotificationTimeout(150ms);
    m_ticker.setFirstShowTimeout(100ms);
    notify(kA);
    notify(kB);
    ASSERT_TRUE(m_spy.wait(2000));
    EXPECT_EQ(shown(), "a");

    m_ticker.setPaused(true);
    elapse(m_ticker);
    EXPECT_EQ(shown(), "") << "a paused ticker moved on";
    m_ticker.setPaused(false);
    ASSERT_TRUE(m_spy.wait(2000));
    EXPECT_EQ(shown(), "b");
}

TEST_F(NotificationTickerTest, ResumingBeforeTheFirstShowStillShowsIt)
{
    m_ticker.setFirstShowTimeout(100ms);
    notify(kA);
    m_ticker.setPaused(true);
    notify(kB);
    m_ticker.setPaused(false);
    ASSERT_TRUE(m_spy.wait(2000));
    EXPECT_EQ(shown(), "a");
}

// A ticker that lets its owner decide what it shows.
class DetachedTicker : public NotificationController::Ticker
{
public:
    bool followsNotifications() override { return false; }
};

TEST_F(NotificationTickerTest, ATickerMayIgnoreTheController)
{
    auto detached = std::make_unique<DetachedTicker>();
    QSignalSpy spy(detached.get(), &NotificationController::Ticker::currentChanged);
    notify(kA, Notification::ShowInTickerAtOnce);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(shown(), "a");

    // A destroyed ticker leaves the controller.
    detached.reset();
    notify(kB, Notification::ShowInTickerAtOnce);
    EXPECT_EQ(shown(), "b");
}

} // namespace

} // namespace NotificationTickerTestCases
