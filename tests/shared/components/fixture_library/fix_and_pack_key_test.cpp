#include "scoped_pack_order.h"

#include <fixture_library/fix_and_pack_key.h>

#include <gtest/gtest.h>

#include <set>

namespace {

FixTemplateKey const k1(0x0100, 1, 1);
FixTemplateKey const k2(0x0100, 1, 2);

} // namespace

TEST(FixAndPackKeyTest, OrdersByKeyThenByPackPriority)
{
    FixturePackId const a = testPackId(1);
    FixturePackId const b = testPackId(2);
    FixturePackId const c = testPackId(3);
    FixturePackId const d = testPackId(4);
    FixturePackId const outside = testPackId(9);
    ScopedPackOrder order({d, b, c, a});

    struct Case {
        char const* name;
        FixAndPackKey left;
        FixAndPackKey right;
        bool less;
        bool greater;
    };
    Case const cases[] = {
        {"position 0 before position 3", {k1, d}, {k1, a}, true, false},
        {"pack in the order before one outside", {k1, a}, {k1, outside}, true, false},
        {"fixture key decides first", {k1, outside}, {k2, d}, true, false},
        {"manufacturer before family", {FixTemplateKey(1, 9, 9), d}, {FixTemplateKey(2, 0, 0), d}, true, false},
        {"same key and pack", {k1, b}, {k1, b}, false, false},
        {"two packs outside the order are equivalent", {k1, outside}, {k1, testPackId(10)}, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.left < c.right, c.less);
        EXPECT_EQ(c.right < c.left, c.greater);
    }
    EXPECT_FALSE(FixAndPackKey(k1, outside) == FixAndPackKey(k1, testPackId(10)));
    EXPECT_TRUE(FixAndPackKey(k1, b) == FixAndPackKey(k1, b));
    // Equality compares the whole id: firmware version and issue too.
    EXPECT_FALSE(FixAndPackKey(k1, testPackId(1, 1, 0)) == FixAndPackKey(k1, testPackId(1, 1, 1)));
    EXPECT_FALSE(FixAndPackKey(k1, b) == FixAndPackKey(k2, b));
}

TEST(FixAndPackKeyTest, FollowsTheLivePackOrder)
{
    FixturePackId const a = testPackId(1);
    FixturePackId const b = testPackId(2);
    ScopedPackOrder order({a, b});
    EXPECT_TRUE(FixAndPackKey(k1, a) < FixAndPackKey(k1, b));
    order.reorder({b, a});
    EXPECT_TRUE(FixAndPackKey(k1, b) < FixAndPackKey(k1, a));

    // A set built after the change runs from the winning-by-order pack down.
    std::set<FixAndPackKey> const keys{{k2, a}, {k1, a}, {k1, b}};
    std::vector<FixAndPackKey> const expected{{k1, b}, {k1, a}, {k2, a}};
    EXPECT_TRUE(std::equal(keys.begin(), keys.end(), expected.begin(), expected.end()));
}

TEST(FixAndPackKeyTest, WithoutAnInstalledOrderOnlyTheKeyCounts)
{
    ASSERT_EQ(PackPrioritySource::installed(), nullptr);
    FixAndPackKey const x(k1, testPackId(1));
    FixAndPackKey const y(k1, testPackId(2));
    EXPECT_FALSE(x < y);
    EXPECT_FALSE(y < x);
    EXPECT_TRUE(x < FixAndPackKey(k2, testPackId(1)));
}
