/*
 * Builds a change signal in one step, moving the by-value handles into place to spare extra
 * reference counting.
 */
#include "object_change_signal.h"

#include <utility>

namespace Archive {

ObjectChangeSignal::ObjectChangeSignal(DatabaseId dbId, ArrayId arrayId, ObjectId objectId, PointerBase newObject,
                                       PointerBase oldObject)
    : dbId(dbId)
    , arrayId(arrayId)
    , objectId(objectId)
    , newObject(std::move(newObject))
    , oldObject(std::move(oldObject))
{
}

} // namespace Archive
