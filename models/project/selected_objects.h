#pragma once

#include "array_selection.h"

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <vector>

// The stored objects of a selection's ids in the current database, in
// ascending id order; an id whose object is missing or of another class is
// passed over, as a selection may still hold an id whose object has just
// gone.
template <typename T>
std::vector<Archive::ConstObjectPtr<T>> selectedObjects(ArraySelection const& selection)
{
    std::vector<Archive::ConstObjectPtr<T>> objects;
    bitvector const& ids = selection.ids();
    for (std::size_t id = ids.find_first(); id != bitvector::npos; id = ids.find_next(id)) {
        Archive::ConstObjectPtr<T> const object(
            Archive::get(selection.arrayId(), unsigned(id), Archive::CurrentDatabase));
        if (object)
            objects.push_back(object);
    }
    return objects;
}
