#pragma once

#include "archive_types.h"
#include "pointer_base.h"

#include <gorvik_core/transponder.h>

#include <QMetaType>

namespace Archive {

// The change of one object, sent to the object transponders of its array
// after a commit or a remote edit.
class ObjectChangeSignal : public Transponder::Signal
{
public:
    ObjectChangeSignal() = default;
    ObjectChangeSignal(DatabaseId dbId, ArrayId arrayId, ObjectId objectId, PointerBase newObject,
                       PointerBase oldObject);

    DatabaseId dbId = NoId;
    ArrayId arrayId = NoId;
    ObjectId objectId = NoId;
    // Null when the object was removed.
    PointerBase newObject;
    // Null when the object was inserted.
    PointerBase oldObject;
};

} // namespace Archive

Q_DECLARE_METATYPE(Archive::ObjectChangeSignal)
