#pragma once

#include "archive_types.h"
#include "pointer_base.h"

namespace Archive {

// One change of one object within one commit: the version after (null when
// the object was removed) and the version before (null when it was
// inserted). Sets of changes are ordered by object id.
struct ArrayObjectChange {
    ObjectId objectId = NoId;
    PointerBase newObject;
    PointerBase oldObject;

    bool operator<(ArrayObjectChange const& other) const { return objectId < other.objectId; }
};

} // namespace Archive
