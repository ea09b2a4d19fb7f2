#pragma once

#include "array_change_signal.h"
#include "object_ptr.h"

#include <utility>
#include <vector>

namespace Archive {

// The typed account of one array's change, built from its change signal:
// the objects of class T inserted, removed (as they were) and changed, each
// list in ascending object id. Objects of other classes are left out.
template <typename T>
struct ArrayChange {
    ArrayChange() = default;
    explicit ArrayChange(ArrayChangeSignal const& signal)
    {
        if (!signal.changes)
            return;
        for (ArrayObjectChange const& change : *signal.changes) {
            ConstObjectPtr<T> const after = change.newObject;
            ConstObjectPtr<T> const before = change.oldObject;
            if (after && before)
                changed.emplace_back(before, after);
            else if (after)
                added.push_back(after);
            else if (before)
                removed.push_back(before);
        }
    }

    std::vector<ConstObjectPtr<T>> added;
    std::vector<ConstObjectPtr<T>> removed;
    // (before, after)
    std::vector<std::pair<ConstObjectPtr<T>, ConstObjectPtr<T>>> changed;
};

} // namespace Archive
