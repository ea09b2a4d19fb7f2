/*
 * Checks the static NotificationController: its stored notifications, the events it sends to
 * callbacks and transponders, ignoring, id creation and default icons. The fixture installs a
 * callback that turns each event into a short text, and tests call the controller and then compare
 * what taken returns. The controller's state is shared by the whole process, so tests have to
 * remove their callbacks and notifications again. The tests without the fixture do this themselves
 * where they add any.
 */
#include <gorvik_widgets/notifications/notification_controller.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// The ids differ only in their last digit, so they sort as a, b, c; the tests that clear
// everything rely on that order.
QUuid const kA(QStringLiteral("{00000000-0000-0000-0000-00000000000a}"));
QUuid const kB(QStringLiteral("{00000000-0000-0000-0000-00000000000b}"));
QUuid const kC(QStringLiteral("{00000000-0000-0000-0000-00000000000c}"));

Notification warning(QString const& text)
{
    Notification n;
    n.type = Notification::Warning;
    // The text is a callable, not a string; capturing by value keeps it valid after the argument
    // is gone.
    n.text = [text] { return text; };
    return n;
}

// Records every event as "<name>:<type>", naming the ids a, b and c.
class NotificationControllerTest : public ::testing::Test
{
protected:
    NotificationControllerTest()
    {
        m_handle = NotificationController::installCallback(
            [this](QUuid const& id, NotificationController::SignalType type, void* data) {
                // The pointer given to installCallback must come back unchanged with each event.
                EXPECT_EQ(data, this);
                // The number is the raw signal type: 0 when a notification appears, 1 when a
                // visible one is updated and 2 when it is removed or becomes ignored.
                m_events.push_back(name(id) + ':' + std::to_string(type));
            },
            this);
    }
    // The callback holds a pointer to this fixture and cleanup does not drop listeners, so it must
    // be removed here or later events would reach a destroyed object. Removing it first also keeps
    // the removals sent by cleanup away from it.
    ~NotificationControllerTest() override
    {
        NotificationController::removeCallback(m_handle);
        NotificationController::cleanup();
    }

    // Hands over the events since the last call and leaves the list empty, so each check covers
    // only the steps after the previous one. Called without using the result, it discards the
    // events of the set-up.
    std::vector<std::string> taken()
    {
        std::vector<std::string> out;
        out.swap(m_events);
        return out;
    }
    static std::string name(QUuid const& id)
    {
        static std::map<QUuid, std::string> const names = {{kA, "a"}, {kB, "b"}, {kC, "c"}};
        auto const found = names.find(id);
        // Ids the controller made up itself are not in the map and show as "?".
        return found == names.end() ? "?" : found->second;
    }

    using Events = std::vector<std::string>;
    unsigned int m_handle = 0;
    Events m_events;
};

TEST_F(NotificationControllerTest, NotifyAddsThenUpdatesTheSharedRecord)
{
    EXPECT_EQ(NotificationController::notify(warning(QStringLiteral("hot")), kA), kA);
    // This pointer is kept across the second notify to show that the update is written into the
    // same record, not into a new one that replaces it.
    std::shared_ptr<Notification> const seen = NotificationController::notification(kA);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->text(), QStringLiteral("hot"));

    Notification hotter = warning(QStringLiteral("hotter"));
    hotter.type = Notification::Error;
    hotter.flags = Notification::StaysInTicker;
    NotificationController::notify(hotter, kA);
    EXPECT_EQ(taken(), (Events{"a:0", "a:1"}));
    EXPECT_TRUE(NotificationController::exists(kA));
    EXPECT_EQ(seen->text(), QStringLiteral("hotter"));
    EXPECT_EQ(seen->type, Notification::Error);
    EXPECT_EQ(seen->flags, unsigned(Notification::StaysInTicker));
    // A default-constructed notification can be asked for its tooltip without one having been set.
    EXPECT_TRUE(Notification().tooltip().isEmpty());
    // An id that was never notified gives a null pointer.
    EXPECT_FALSE(NotificationController::notification(kB));
}

TEST_F(NotificationControllerTest, NullIdGetsAFreshIdEachTime)
{
    QUuid const first = NotificationController::notify(warning(QStringLiteral("x")), QUuid());
    QUuid const second = NotificationController::notify(warning(QStringLiteral("x")), QUuid());
    EXPECT_FALSE(first.isNull());
    EXPECT_NE(first, second);
    EXPECT_TRUE(NotificationController::exists(first));
    EXPECT_TRUE(NotificationController::exists(second));
    // Both calls count as additions, although the two notifications have the same content.
    EXPECT_EQ(taken(), (Events{"?:0", "?:0"}));
}

// Ignoring a visible notification looks like a removal to listeners, and lifting it looks like an
// addition. The text set to "y" in between is stored but sends no event, and repeating either
// ignore call sends nothing. Six calls therefore leave just a:0, a:2 and a:0.
TEST_F(NotificationControllerTest, IgnoredNotificationsAreStoredButUnseen)
{
    NotificationController::notify(warning(QStringLiteral("x")), kA);
    NotificationController::ignore(kA, true);
    NotificationController::ignore(kA, true);
    NotificationController::notify(warning(QStringLiteral("y")), kA);
    EXPECT_TRUE(NotificationController::isIgnored(kA));
    EXPECT_EQ(NotificationController::notification(kA)->text(), QStringLiteral("y"));
    NotificationController::ignore(kA, false);
    NotificationController::ignore(kA, false);
    EXPECT_EQ(taken(), (Events{"a:0", "a:2", "a:0"}));

    // Ignoring ahead of time hides the notification from the start.
    NotificationController::ignore(kB, true);
    NotificationController::notify(warning(QStringLiteral("z")), kB);
    // Listeners never saw this notification appear, so they are not told of its removal either.
    NotificationController::clear(kB);
    EXPECT_EQ(taken(), Events{});
    EXPECT_TRUE(NotificationController::isIgnored(kB)); // clearing keeps the choice
    NotificationController::notify(warning(QStringLiteral("z")), kB);
    EXPECT_EQ(taken(), Events{});
}

TEST_F(NotificationControllerTest, ClearRemovesOneOrAll)
{
    // Clearing an id that is not stored sends no event.
    NotificationController::clear(kA);
    EXPECT_EQ(taken(), Events{});

    for (QUuid const& id : {kC, kA, kB})
        NotificationController::notify(warning(QStringLiteral("x")), id);
    // This makes b stored but hidden: clearing everything below must remove it without an event.
    NotificationController::ignore(kB, true);
    taken();

    NotificationController::clear(kC);
    EXPECT_EQ(taken(), Events{"c:2"});
    EXPECT_FALSE(NotificationController::exists(kC));

    NotificationController::notify(warning(QStringLiteral("x")), kC);
    taken();
    // The null id stands for all notifications here, whereas in notify it asks for a new id.
    NotificationController::clear(QUuid());
    EXPECT_EQ(taken(), (Events{"a:2", "c:2"}));
    EXPECT_FALSE(NotificationController::exists(kA));
    EXPECT_FALSE(NotificationController::exists(kB));
}

TEST_F(NotificationControllerTest, CleanupRemovesEverythingAndForgetsIgnoring)
{
    NotificationController::notify(warning(QStringLiteral("x")), kB);
    NotificationController::notify(warning(QStringLiteral("x")), kA);
    NotificationController::ignore(kA, true);
    taken();

    NotificationController::cleanup();
    // The ignored a is reported as well, unlike when clear is called with the null id, which
    // leaves ignored notifications out.
    EXPECT_EQ(taken(), (Events{"a:2", "b:2"}));
    EXPECT_FALSE(NotificationController::exists(kA));
    EXPECT_FALSE(NotificationController::isIgnored(kA));

    // Listeners stay.
    NotificationController::notify(warning(QStringLiteral("x")), kA);
    // The event for a shows that the earlier ignoring no longer applies.
    EXPECT_EQ(taken(), Events{"a:0"});
}

// Clearing everything reports the removals in QUuid's order, whatever the
// order of notifying: ids of each variant, ids that share leading fields and
// fresh random ones.
TEST(NotificationControllerOrder, ClearingAllGoesInUuidOrder)
{
    std::vector<QUuid> ids = {
        QUuid(QStringLiteral("{00000001-0000-0000-0000-000000000000}")), // NCS
        QUuid(QStringLiteral("{ffffffff-ffff-ffff-7fff-ffffffffffff}")), // NCS, high fields
        QUuid(QStringLiteral("{00000000-0000-4000-8000-000000000001}")), // DCE
        QUuid(QStringLiteral("{00000000-0000-4000-bfff-ffffffffffff}")), // DCE, high bytes
        QUuid(QStringLiteral("{00000000-0001-4000-8000-000000000000}")), // DCE, a later data2
        QUuid(QStringLiteral("{00000000-0000-4001-8000-000000000000}")), // DCE, a later data3
        QUuid(QStringLiteral("{00000000-0000-4000-8000-010000000000}")), // DCE, a later middle byte
        QUuid(QStringLiteral("{00000000-0000-0000-c000-000000000000}")), // Microsoft
        QUuid(QStringLiteral("{00000000-0000-0000-e000-000000000000}")), // reserved
        QUuid(QStringLiteral("{80000000-0000-0000-0000-000000000000}")), // NCS, top bit of data1
    };
    for (int i = 0; i < 50; ++i)
        ids.push_back(NotificationController::createNotificationId());
    std::vector<QUuid> expected = ids;
    // The expectation comes from QUuid's own comparison, which looks at the variant before the
    // fields. The NCS id starting with ffffffff therefore sorts ahead of the DCE ids starting with
    // 00000000.
    std::sort(expected.begin(), expected.end());

    struct Case {
        char const* name;
        void (*clearAll)();
    };
    // Both ways of removing everything must give the same order. The first case leaves the
    // controller empty, so the second can notify the same ids as new ones.
    Case const cases[] = {
        {"clear with the null id", [] { NotificationController::clear(QUuid()); }},
        {"cleanup", [] { NotificationController::cleanup(); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Notifying in reverse of the list makes it unlikely that insertion order passes for
        // sorted order.
        for (auto id = ids.rbegin(); id != ids.rend(); ++id)
            NotificationController::notify(warning(QStringLiteral("x")), *id);
        std::vector<QUuid> removed;
        unsigned int const handle = NotificationController::installCallback(
            [&removed](QUuid const& id, NotificationController::SignalType type, void*) {
                if (type == NotificationController::Removed)
                    removed.push_back(id);
            },
            nullptr);
        c.clearAll();
        // The callback writes to a local vector by reference, so it has to go before the vector
        // does.
        NotificationController::removeCallback(handle);
        EXPECT_EQ(removed, expected);
    }
}

TEST(NotificationControllerOrder, FreshIdsAreRandomVersionFourIds)
{
    std::set<QUuid> seen;
    for (int i = 0; i < 1000; ++i) {
        QUuid const id = NotificationController::createNotificationId();
        EXPECT_EQ(id.variant(), QUuid::DCE);
        EXPECT_EQ(id.version(), QUuid::Random);
        // The insertion reports false for an id already in the set, which turns a duplicate into a
        // failure.
        EXPECT_TRUE(seen.insert(id).second);
    }
}

TEST(NotificationControllerOrder, IdsDrawnTogetherAreFreshRandomVersionFourIds)
{
    // The set lives across the batches, so an id repeated from an earlier batch is caught too. A
    // count of zero must return an empty vector.
    std::set<QUuid> seen;
    for (std::size_t count : {std::size_t(0), std::size_t(1), std::size_t(500)}) {
        SCOPED_TRACE(count);
        std::vector<QUuid> const ids = NotificationController::createNotificationIds(count);
        ASSERT_EQ(ids.size(), count);
        for (QUuid const& id : ids) {
            EXPECT_EQ(id.variant(), QUuid::DCE);
            EXPECT_EQ(id.version(), QUuid::Random);
            EXPECT_TRUE(seen.insert(id).second);
        }
    }
}

// Transponders run after the plain callbacks of the same event. The mask has one bit per signal
// type, so 1u << Removed lets only removals through, and the id narrows them to a: of the five
// events below, only the last passes both filters.
TEST_F(NotificationControllerTest, TranspondersFilterByIdAndMaskAfterTheCallbacks)
{
    Events order;
    unsigned int const second = NotificationController::installCallback(
        [&order](QUuid const&, NotificationController::SignalType type, void*) {
            order.push_back("callback:" + std::to_string(type));
        },
        nullptr);
    NotificationController::Transponder removalsOfA(
        kA, 1u << NotificationController::Removed,
        [&order](QUuid const& id, NotificationController::SignalType type, void* data) {
            EXPECT_EQ(data, nullptr);
            order.push_back("a-removed:" + name(id) + std::to_string(type));
        },
        nullptr);
    int everything = 0;
    // Without an id and a mask, the transponder receives all five events.
    NotificationController::Transponder all([&everything](QUuid const&, NotificationController::SignalType, void*) { ++everything; },
                                            nullptr);

    NotificationController::notify(warning(QStringLiteral("x")), kA);
    NotificationController::notify(warning(QStringLiteral("x")), kA);
    NotificationController::notify(warning(QStringLiteral("x")), kB);
    NotificationController::clear(kB);
    NotificationController::clear(kA);
    EXPECT_EQ(order, (Events{"callback:0", "callback:1", "callback:0", "callback:2", "callback:2", "a-removed:a2"}));
    EXPECT_EQ(everything, 5);
    EXPECT_EQ(taken().size(), 5u); // the fixture's callback, installed first, ran each time

    NotificationController::removeCallback(second);
    // Removing a handle this test was never given has no effect on the others, as the fixture's
    // event below confirms.
    NotificationController::removeCallback(9999);
    NotificationController::notify(warning(QStringLiteral("x")), kA);
    // Still six entries: the second callback is gone, and an addition does not match the
    // transponder's mask.
    EXPECT_EQ(order.size(), 6u);
    EXPECT_EQ(taken(), Events{"a:0"});
}

// A callback removed during an event must not be called any more, even for that same event, and a
// callback may remove itself while it runs. The fixture's callback must still see both events.
TEST_F(NotificationControllerTest, CallbacksMayRemoveCallbacksDuringTheFanOut)
{
    // Captured by reference, because the handle is only known once the second callback is
    // installed, after the lambda that removes it.
    unsigned int later = 0;
    int laterCalls = 0;
    unsigned int const remover = NotificationController::installCallback(
        [&later](QUuid const&, NotificationController::SignalType, void*) {
            NotificationController::removeCallback(later);
        },
        nullptr);
    later = NotificationController::installCallback(
        [&laterCalls](QUuid const&, NotificationController::SignalType, void*) { ++laterCalls; }, nullptr);
    unsigned int self = 0;
    self = NotificationController::installCallback(
        [&self](QUuid const&, NotificationController::SignalType, void*) { NotificationController::removeCallback(self); },
        nullptr);

    NotificationController::notify(warning(QStringLiteral("x")), kA);
    NotificationController::notify(warning(QStringLiteral("x")), kA);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(taken(), (Events{"a:0", "a:1"}));
    // Its lambda refers to a local variable, and the fixture's destructor still sends a removal
    // after this body has ended.
    NotificationController::removeCallback(remover);
}

TEST_F(NotificationControllerTest, DefaultIconsExistForTheThreeTypesOnly)
{
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::red);
    QIcon const icon(pixmap);
    NotificationController::setDefaultIcon(Notification::Warning, icon);
    // The values 0 and 4 lie outside the three types; setting an icon for them is ignored and
    // reading one gives a null icon.
    NotificationController::setDefaultIcon(static_cast<Notification::Type>(0), icon);
    NotificationController::setDefaultIcon(static_cast<Notification::Type>(4), icon);

    // Equal cache keys mean the very same icon came back, not merely one that looks alike.
    EXPECT_EQ(NotificationController::getDefaultIcon(Notification::Warning).cacheKey(), icon.cacheKey());
    EXPECT_TRUE(NotificationController::getDefaultIcon(Notification::Tip).isNull());
    EXPECT_TRUE(NotificationController::getDefaultIcon(static_cast<Notification::Type>(0)).isNull());
    EXPECT_TRUE(NotificationController::getDefaultIcon(static_cast<Notification::Type>(4)).isNull());
    // Puts the null icon back, since default icons are set by static calls and do not belong to
    // this test's fixture.
    NotificationController::setDefaultIcon(Notification::Warning, QIcon());
}

} // namespace
