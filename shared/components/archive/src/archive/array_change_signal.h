#pragma once

#include "array_object_change.h"
#include "archive_types.h"

#include <gorvik_core/transponder.h>

#include <QMetaType>

#include <memory>
#include <set>

namespace Archive {

using ArrayObjectChangeSet = std::set<ArrayObjectChange>;

// The changes of one array in one commit or remote edit, sent once to the
// array transponders after the object signals. The set is shared by every
// copy of the signal and never changed after sending.
class ArrayChangeSignal : public Transponder::Signal
{
public:
    ArrayChangeSignal() = default;
    ArrayChangeSignal(DatabaseId dbId, ArrayId arrayId, std::shared_ptr<ArrayObjectChangeSet const> changes);

    DatabaseId dbId = NoId;
    ArrayId arrayId = NoId;
    // Null in a default-constructed signal.
    std::shared_ptr<ArrayObjectChangeSet const> changes;
};

} // namespace Archive

Q_DECLARE_METATYPE(Archive::ArrayChangeSignal)
