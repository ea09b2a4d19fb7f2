#pragma once

#include "archive_types.h"
#include "pointer_base.h"

namespace Archive {

// One step of an edit context, in the order the edit operations were called.
struct EditRecord {
    enum Kind : qint32 {
        Changed = 0,
        Inserted = 1,
        Removed = 2,
        // The commit fails if the array's checksum is no longer objId.
        Dependency = 3,
        // Return an id allocated in the context (an added object removed again).
        GiveBack = 4,
        Restored = 5,
    };

    qint32 kind = Changed;
    ArrayId arrayId = NoId;
    // In a dependency record, the array's checksum when it was set.
    ObjectId objId = NoId;
    // The new version with its sequence number and edit time.
    PointerBase object;
    // In removed and restored records, the sequence number of the caller's handle.
    unsigned int expectedSequence = 0;
    // Non-zero only in records carried over from a peer: forces the record
    // past the sequence checks and is applied as its edit time.
    unsigned int editTime = 0;
};

} // namespace Archive
