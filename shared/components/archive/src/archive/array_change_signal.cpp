/*
 * Stores the ids as given and takes over the caller's reference to the shared change set.
 */
#include "array_change_signal.h"

#include <utility>

namespace Archive {

ArrayChangeSignal::ArrayChangeSignal(DatabaseId dbId, ArrayId arrayId,
                                     std::shared_ptr<ArrayObjectChangeSet const> changes)
    : dbId(dbId)
    , arrayId(arrayId)
    , changes(std::move(changes))
{
}

} // namespace Archive
