/*
 * Checks SmallPointerSet against plain vectors that list the expected members in order. One test
 * runs tables of inserts and erasures and compares the set after each step; the other copies sets
 * of different sizes, then changes the original and the copy in turn. The pointers are addresses
 * into one static array whose values are never read.
 */
#include <appengine/topology/small_pointer_set.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

int items[6];

std::vector<int*> members(SmallPointerSet<int> const& set)
{
    return std::vector<int*>(set.begin(), set.end());
}

// Pointers stay in the order they came, across the step from the inline
// room to the heap and back.
TEST(SmallPointerSetTest, KeepsInsertionOrderThroughInsertsAndErasures)
{
    int* const a = &items[0];
    int* const b = &items[1];
    int* const c = &items[2];
    int* const d = &items[3];
    struct Step {
        bool insert;
        int* item;
        bool changes;
        std::vector<int*> after;
    };
    struct Case {
        char const* name;
        std::vector<Step> steps;
    };
    Case const cases[] = {
        {"one in, one out", {{true, a, true, {a}}, {false, a, true, {}}, {false, a, false, {}}}},
        {"a repeat is refused", {{true, a, true, {a}}, {true, a, false, {a}}}},
        {"inline, erase the first", {{true, a, true, {a}}, {true, b, true, {a, b}}, {false, a, true, {b}}}},
        {"onto the heap and back",
         {{true, a, true, {a}},
          {true, b, true, {a, b}},
          {true, c, true, {a, b, c}},
          {true, d, true, {a, b, c, d}},
          {true, c, false, {a, b, c, d}},
          {false, b, true, {a, c, d}},
          {false, a, true, {c, d}},
          {true, a, true, {c, d, a}},
          {false, a, true, {c, d}},
          {false, d, true, {c}},
          {false, b, false, {c}},
          {false, c, true, {}}}},
    };
    for (Case const& each : cases) {
        SCOPED_TRACE(each.name);
        SmallPointerSet<int> set;
        for (Step const& step : each.steps) {
            // Brings both calls to one bool: erase gives a count, and 1 means that the pointer was
            // a member.
            bool const changed = step.insert ? set.insert(step.item) : set.erase(step.item) == 1;
            EXPECT_EQ(changed, step.changes);
            EXPECT_EQ(members(set), step.after);
            EXPECT_EQ(set.size(), step.after.size());
            EXPECT_EQ(set.empty(), step.after.empty());
            // Membership depends on the kind of step alone: a refused insert leaves the item in, a
            // refused erase leaves it out.
            EXPECT_EQ(set.count(step.item), step.insert ? 1u : 0u);
        }
    }
}

TEST(SmallPointerSetTest, CopiesAreIndependent)
{
    for (std::size_t count : {std::size_t(1), std::size_t(2), std::size_t(5)}) {
        SCOPED_TRACE(count);
        SmallPointerSet<int> set;
        std::vector<int*> expected;
        for (std::size_t i = 0; i < count; ++i) {
            set.insert(&items[i]);
            expected.push_back(&items[i]);
        }
        SmallPointerSet<int> copy = set;
        // With a count of 1 this empties the original while the copy must still hold items[0];
        // shared storage would show here.
        set.erase(&items[0]);
        EXPECT_EQ(members(copy), expected);
        // Assigning an empty set has to drop the members already held.
        copy = SmallPointerSet<int>();
        EXPECT_TRUE(copy.empty());
    }
}

} // namespace
