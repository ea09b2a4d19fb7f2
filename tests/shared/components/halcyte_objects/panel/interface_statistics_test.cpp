/*
 * Checks when an interface counts as having received a packet recently: its last packet time must
 * be greater than the snapshot time minus the window. Times are in microseconds and the window in
 * milliseconds. A query over several interfaces is true as soon as one of them passes.
 */
#include <halcyte_objects/panel/interface_statistics.h>

#include <gtest/gtest.h>

#include <limits>

namespace {

using std::chrono::milliseconds;

constexpr qint64 kMin = std::numeric_limits<qint64>::min();
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

TEST(InterfaceStatistics, RecentMeansStrictlyInsideTheWindow)
{
    struct Case {
        char const* name;
        qint64 snapshot;
        qint64 lastPacket;
        milliseconds window;
        bool recent;
    };
    // The first rows put the limit at 5000000 - 1000 * 1000 = 4000000, so 4000001 is recent and
    // 4000000 is not. The rows with kMin and kMax need the limit to stop at the ends of qint64
    // instead of wrapping.
    Case const cases[] = {
        {"just inside", 5000000, 4000001, milliseconds(1000), true},
        {"on the edge", 5000000, 4000000, milliseconds(1000), false},
        {"at the snapshot", 5000000, 5000000, milliseconds(0), false},
        {"after the snapshot", 5000000, 5000001, milliseconds(0), true},
        {"negative window", 5000000, 5000000, milliseconds(-1), false},
        {"negative window, later packet", 5000000, 5001001, milliseconds(-1), true},
        {"before the clock's start", 500, 1, milliseconds(1), true},
        {"huge window", 5000000, 1, milliseconds(kMax), true},
        {"huge window below the clock", kMin, kMin + 1, milliseconds(1), true},
        {"huge negative window", kMax, kMax, milliseconds(kMin), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        InterfaceStatistics const statistics(c.snapshot, {{7, c.lastPacket}});
        EXPECT_EQ(statistics.hasReceivedPacketRecently(7, c.window), c.recent);
    }
}

TEST(InterfaceStatistics, AnInterfaceWithoutEntryCountsAsTimeZero)
{
    InterfaceStatistics statistics;
    // The limit is 999 - 1000 = -1, which time zero exceeds; with a snapshot of 1000 it is 0 and
    // time zero no longer does.
    statistics.setSnapshotTime(999);
    EXPECT_EQ(statistics.getLastReceivedPacket(3), 0);
    EXPECT_TRUE(statistics.hasReceivedPacketRecently(3, milliseconds(1)));
    statistics.setSnapshotTime(1000);
    EXPECT_FALSE(statistics.hasReceivedPacketRecently(3, milliseconds(1)));
    statistics.setLastReceivedPacket(3, 42);
    EXPECT_EQ(statistics.getLastReceivedPacket(3), 42);
}

TEST(InterfaceStatistics, AnyOfSeveralInterfaces)
{
    InterfaceStatistics const statistics(5000000, {{1, 3000000}, {2, 4500000}, {3, 4999999}});
    // The vector is spelled out because a bare {} or {3} could also initialise a single interface
    // number.
    EXPECT_FALSE(statistics.hasReceivedPacketRecently(std::vector<unsigned int>{}, milliseconds(1000)));
    EXPECT_FALSE(statistics.hasReceivedPacketRecently({1, 9}, milliseconds(1000)));
    EXPECT_TRUE(statistics.hasReceivedPacketRecently({1, 2}, milliseconds(1000)));
    // The limit is now 4500000, exactly the time of interface 2.
    EXPECT_FALSE(statistics.hasReceivedPacketRecently({1, 2}, milliseconds(500)));
    EXPECT_TRUE(statistics.hasReceivedPacketRecently(std::vector<unsigned int>{3}, milliseconds(1)));
}

} // namespace
