#pragma once

#include "session_object_id.h"

#include <archive/array_change.h>
#include <archive/object_ptr.h>

#include <gorvik_core/bitvector_fwd.h>

#include <functional>

namespace DatabaseWrapper {

// Typed reading of the objects of class T in their session array, with
// notice of every change of that array. Used on the GUI thread; the change
// callbacks run where the database delivers array changes.
template <typename T>
class ReadAccessorInterface
{
public:
    using ChangeCallback = std::function<void(Archive::ArrayChange<T> const&)>;

    virtual ~ReadAccessorInterface() = default;
    // Null when there is no such object or it is not a T.
    virtual Archive::ConstObjectPtr<T> get(SessionObjectId<T> const& id) const = 0;
    // Callbacks run in the order added and are never removed.
    virtual void addChangeCallback(ChangeCallback callback) = 0;
    // The ids of the objects of class T; at least one bit long.
    virtual bitvector getIndexes() const = 0;
};

} // namespace DatabaseWrapper
