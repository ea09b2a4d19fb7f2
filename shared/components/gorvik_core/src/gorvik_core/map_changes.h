#pragma once

#include <tuple>
#include <utility>
#include <vector>

namespace Gorvik {

// The difference between two versions of a map: the entries only the later
// one has, the entries only the earlier one has, and the keys whose values
// differ with both values; each list in ascending key order. A plain value.
template <typename Map>
struct MapChanges {
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;

    MapChanges() = default;
    MapChanges(Map const& before, Map const& after)
        : MapChanges(before, after, [](Value const& a, Value const& b) { return a == b; })
    {
    }
    // With the test of whether a key's two values count as the same.
    template <typename Same>
    MapChanges(Map const& before, Map const& after, Same const& same)
    {
        auto b = before.begin();
        auto a = after.begin();
        auto const less = before.key_comp();
        while (b != before.end() || a != after.end()) {
            if (a == after.end() || (b != before.end() && less(b->first, a->first))) {
                removed.emplace_back(b->first, b->second);
                ++b;
            } else if (b == before.end() || less(a->first, b->first)) {
                added.emplace_back(a->first, a->second);
                ++a;
            } else {
                if (!same(b->second, a->second))
                    changed.emplace_back(a->first, b->second, a->second);
                ++b;
                ++a;
            }
        }
    }

    bool empty() const { return added.empty() && removed.empty() && changed.empty(); }

    std::vector<std::pair<Key, Value>> added;
    std::vector<std::pair<Key, Value>> removed;
    // Key, value before, value after.
    std::vector<std::tuple<Key, Value, Value>> changed;
};

} // namespace Gorvik
