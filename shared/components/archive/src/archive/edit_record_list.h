#pragma once

#include "edit_record.h"

#include <list>

namespace Archive {

// The records of one edit context, or of one remote edit.
class EditRecordList : public std::list<EditRecord>
{
public:
    // The first record for that object (dependency records, whose object id
    // is a checksum, are not matched), or end().
    iterator find(unsigned int arrayId, unsigned int objId);
};

} // namespace Archive
