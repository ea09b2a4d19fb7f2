#pragma once

#include "session_object_id.h"

#include <gorvik_core/bitvector_fwd.h>

#include <functional>

namespace DatabaseWrapper {

// One edit of the objects of class T in their session array: open from its
// creation until commit, which applies it; dropped without commit, it leaves
// the database as it was. Committed at most once and not used afterwards.
template <typename T>
class SessionTransaction
{
public:
    using Modifier = std::function<void(SessionObjectId<T> const&, T&)>;

    virtual ~SessionTransaction() = default;
    // Returns the id the database chose; the argument is left moved-from.
    virtual SessionObjectId<T> addObject(T&& object) = 0;
    virtual void removeObject(SessionObjectId<T> const& id) = 0;
    // True when there is no such object of class T (the modifier is not called).
    virtual bool modifyObject(SessionObjectId<T> const& id, Modifier const& modifier) = 0;
    // Every set bit from the lowest up; true when any of them was missing.
    virtual bool modifyObjects(bitvector const& ids, Modifier const& modifier) = 0;
    virtual void commit() = 0;
};

} // namespace DatabaseWrapper
