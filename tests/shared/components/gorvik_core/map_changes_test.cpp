/*
 * Compares an old map with a new one and expects a key to land in at most one of three lists:
 * added, removed or changed. Both tests build the whole result in the constructor and then only
 * read its lists. Vectors compare element by element, so key order is checked too.
 */
#include <gorvik_core/map_changes.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Map = std::map<int, std::string>;
using Changes = Gorvik::MapChanges<Map>;
using Entries = std::vector<std::pair<int, std::string>>;
using Changed = std::vector<std::tuple<int, std::string, std::string>>;

TEST(MapChangesTest, SortsEveryKeyIntoOneList)
{
    struct Case {
        char const* name;
        Map before;
        Map after;
        Entries added;
        Entries removed;
        Changed changed;
    };
    // In the interleaved case key 5 holds "e" on both sides and is listed nowhere, while key 3 is
    // listed with its old value before the new one.
    Case const cases[] = {
        {"both empty", {}, {}, {}, {}, {}},
        {"all added", {}, {{1, "a"}, {2, "b"}}, {{1, "a"}, {2, "b"}}, {}, {}},
        {"all removed", {{1, "a"}, {2, "b"}}, {}, {}, {{1, "a"}, {2, "b"}}, {}},
        {"equal values are no change", {{1, "a"}}, {{1, "a"}}, {}, {}, {}},
        {"interleaved keys",
         {{1, "a"}, {3, "c"}, {5, "e"}, {7, "g"}},
         {{2, "b"}, {3, "C"}, {5, "e"}, {8, "h"}},
         {{2, "b"}, {8, "h"}},
         {{1, "a"}, {7, "g"}},
         {{3, "c", "C"}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Changes const changes(c.before, c.after);
        EXPECT_EQ(changes.added, c.added);
        EXPECT_EQ(changes.removed, c.removed);
        EXPECT_EQ(changes.changed, c.changed);
        EXPECT_EQ(changes.empty(), c.added.empty() && c.removed.empty() && c.changed.empty());
    }
}

TEST(MapChangesTest, AGivenSamenessTestDecidesWhichValuesChanged)
{
    // Only the first letter counts.
    auto const sameFirst = [](std::string const& a, std::string const& b) { return a.substr(0, 1) == b.substr(0, 1); };
    // Both maps are temporaries that die with this statement, so the lists read below must not
    // refer into them.
    Changes const changes(Map{{1, "ab"}, {2, "cd"}}, Map{{1, "ax"}, {2, "xd"}}, sameFirst);
    EXPECT_TRUE(changes.added.empty());
    EXPECT_TRUE(changes.removed.empty());
    EXPECT_EQ(changes.changed, (Changed{{2, "cd", "xd"}}));
}

} // namespace
