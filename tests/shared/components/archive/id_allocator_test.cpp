/*
 * Pins down the order in which IdAllocator gives out ids: fresh ones ascending, then freed ones,
 * with early reuse only while more than 100 are waiting. Further tests cover reserving a chosen
 * id, freeing twice, freeing an id not yet given out, and reset.
 */
#include <archive/id_allocator.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Archive::IdAllocator;

// Drains the allocator until allocateId refuses, so afterwards no id is left to give.
std::vector<unsigned int> allocateAll(IdAllocator& allocator)
{
    std::vector<unsigned int> ids;
    unsigned int id = 0;
    while (allocator.allocateId(id))
        ids.push_back(id);
    return ids;
}

TEST(IdAllocator, HandsOutTheRangeThenReusesFreedIdsInOrder)
{
    // The argument is the highest id, not a count: 9 allows ten ids.
    IdAllocator allocator(9);
    std::vector<unsigned int> const fresh = allocateAll(allocator);
    EXPECT_EQ(fresh, (std::vector<unsigned int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    allocator.deallocateId(3);
    allocator.deallocateId(5);
    EXPECT_EQ(allocateAll(allocator), (std::vector<unsigned int>{3, 5}));
}

TEST(IdAllocator, ReusesFreedIdsEarlyOnlyPastTheThreshold)
{
    IdAllocator allocator(100000);
    unsigned int id = 0;
    for (unsigned int i = 0; i < 200; ++i)
        ASSERT_TRUE(allocator.allocateId(id));
    for (unsigned int freed = 0; freed < 100; ++freed)
        allocator.deallocateId(freed);
    ASSERT_TRUE(allocator.allocateId(id));
    EXPECT_EQ(id, 200u) << "100 waiting ids are not reused yet";

    allocator.deallocateId(150);
    ASSERT_TRUE(allocator.allocateId(id));
    EXPECT_EQ(id, 0u) << "with 101 waiting, the oldest is reused";
    // Taking 0 brought the queue from 101 back to 100, so the next id is a fresh one again.
    ASSERT_TRUE(allocator.allocateId(id));
    EXPECT_EQ(id, 201u);
}

TEST(IdAllocator, ReservingSkipsAheadAndTakesFreedIdsOnce)
{
    IdAllocator allocator(9);
    EXPECT_TRUE(allocator.reserveId(7));
    // Reserving 7 moves the next fresh id to 8 and queues the skipped ids 0 to 6, seven in all.
    EXPECT_EQ(allocator.next(), 8u);
    EXPECT_EQ(allocator.freeCount(), 7u);
    for (unsigned int skipped = 0; skipped < 7; ++skipped)
        EXPECT_TRUE(allocator.isWaiting(skipped));

    EXPECT_TRUE(allocator.reserveId(4));
    EXPECT_FALSE(allocator.reserveId(4)) << "in use";
    EXPECT_FALSE(allocator.reserveId(7)) << "in use";
    EXPECT_FALSE(allocator.reserveId(10)) << "above the highest id";
    // Skips 8, which joins the queue and comes last in the drain below.
    EXPECT_TRUE(allocator.reserveId(9));

    EXPECT_EQ(allocateAll(allocator), (std::vector<unsigned int>{0, 1, 2, 3, 5, 6, 8}));
}

TEST(IdAllocator, AnIdWaitsOnlyOnce)
{
    IdAllocator allocator(1);
    unsigned int id = 0;
    ASSERT_TRUE(allocator.allocateId(id));
    ASSERT_TRUE(allocator.allocateId(id));
    allocator.deallocateId(0);
    allocator.deallocateId(0);
    EXPECT_EQ(allocator.freeCount(), 1u);
    EXPECT_EQ(allocateAll(allocator), (std::vector<unsigned int>{0}));
}

TEST(IdAllocator, IdsNeverHandedOutAreNotQueued)
{
    IdAllocator allocator(9);
    unsigned int id = 0;
    ASSERT_TRUE(allocator.allocateId(id));
    // Only 0 is out so far. Queuing 5 would give it out twice, once from the queue and once as a
    // fresh id.
    allocator.deallocateId(5);
    allocator.deallocateId(0xFFFFFFF0u);
    EXPECT_EQ(allocator.freeCount(), 0u);
    EXPECT_EQ(allocateAll(allocator), (std::vector<unsigned int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(IdAllocator, ResetStartsAgain)
{
    IdAllocator allocator;
    EXPECT_EQ(allocator.highest(), 9999u);
    unsigned int id = 0;
    // Leaves ids 0 to 19 waiting, which the reset has to forget.
    allocator.reserveId(20);
    allocator.reset();
    EXPECT_EQ(allocator.freeCount(), 0u);
    ASSERT_TRUE(allocator.allocateId(id));
    EXPECT_EQ(id, 0u);
}

} // namespace
