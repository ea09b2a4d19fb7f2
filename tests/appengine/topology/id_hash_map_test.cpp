#include <appengine/topology/id_hash_map.h>

#include <gtest/gtest.h>

#include <QtGlobal>

#include <map>
#include <random>
#include <vector>

namespace {

using Map = IdHashMap<quint64, unsigned int>;

std::map<quint64, unsigned int> contents(Map const& map)
{
    std::map<quint64, unsigned int> entries;
    map.forEach([&entries](quint64 key, unsigned int value) { EXPECT_TRUE(entries.emplace(key, value).second); });
    return entries;
}

// Every key pattern is inserted, erased in part and re-inserted in step
// with an ordered map, and both must hold the same at every step. The
// patterns are those that crowd one probe run or wrap round the table's end.
TEST(IdHashMapTest, AgreesWithAnOrderedMapThroughInsertsAndErasures)
{
    struct Case {
        char const* name;
        quint64 (*key)(unsigned int);
        unsigned int count;
    };
    Case const cases[] = {
        {"dense ids", [](unsigned int i) { return quint64(i); }, 3000},
        {"ids in the high bits", [](unsigned int i) { return quint64(i + 1) << 16; }, 3000},
        {"the top bits only", [](unsigned int i) { return quint64(i) << 52; }, 4000},
        {"the largest keys", [](unsigned int i) { return ~quint64(0) - i; }, 500},
        {"scattered", [](unsigned int i) { return quint64(i) * 0x9E3779B97F4A7C15ull; }, 3000},
        {"one", [](unsigned int) { return quint64(7); }, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Map map;
        std::map<quint64, unsigned int> expected;
        std::mt19937 random(42);
        for (unsigned int round = 0; round < 3; ++round) {
            for (unsigned int i = 0; i < c.count; ++i) {
                quint64 const key = c.key(i);
                auto const [value, added] = map.tryEmplace(key);
                ASSERT_EQ(added, expected.count(key) == 0);
                if (added)
                    *value = i + 1;
                expected.emplace(key, i + 1);
            }
            // Erase about half, some keys twice, and one never there.
            for (unsigned int i = 0; i < c.count; ++i) {
                if (random() % 2 == 0)
                    continue;
                quint64 const key = c.key(i);
                ASSERT_EQ(map.erase(key), expected.erase(key) != 0);
                ASSERT_FALSE(map.erase(key));
            }
            EXPECT_FALSE(map.erase(0xDEADBEEF12345ull));
            ASSERT_EQ(map.size(), expected.size());
            ASSERT_EQ(contents(map), expected);
            for (unsigned int i = 0; i < c.count; ++i) {
                auto const found = expected.find(c.key(i));
                unsigned int const* value = map.find(c.key(i));
                ASSERT_EQ(value != nullptr, found != expected.end()) << i;
                if (value) {
                    ASSERT_EQ(*value, found->second);
                }
            }
        }
        map.clear();
        EXPECT_TRUE(map.empty());
        EXPECT_EQ(map.find(c.key(0)), nullptr);
        *map.tryEmplace(c.key(0)).first = 5;
        EXPECT_EQ(contents(map), (std::map<quint64, unsigned int>{{c.key(0), 5}}));
    }
}

// A table reserved for n entries takes them without growing: the first
// value never moves. Reserving on a filled table keeps what it holds.
TEST(IdHashMapTest, ReservedRoomTakesThatManyEntriesWithoutMoving)
{
    for (unsigned int const count : {1u, 12u, 13u, 100u, 3072u}) {
        SCOPED_TRACE(count);
        Map map;
        *map.tryEmplace(1).first = 1;
        map.reserve(count);
        unsigned int const* const first = map.find(1);
        std::map<quint64, unsigned int> expected{{1, 1}};
        for (unsigned int i = 2; i <= count; ++i) {
            *map.tryEmplace(quint64(i) << 16).first = i;
            expected.emplace(quint64(i) << 16, i);
        }
        EXPECT_EQ(map.find(1), first);
        map.reserve(count / 2);
        EXPECT_EQ(map.find(1), first);
        map.reserve(4 * count + 64);
        EXPECT_EQ(contents(map), expected);
    }
}

TEST(IdHashMapTest, EmptyMapFindsNothing)
{
    IdHashMap<unsigned int, int*> const map;
    EXPECT_EQ(map.find(0), nullptr);
    EXPECT_EQ(map.find(0xFFFFFFFF), nullptr);
    EXPECT_EQ(map.size(), 0u);
}

} // namespace
