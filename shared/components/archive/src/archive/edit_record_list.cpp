/*
 * Searches linearly from the front, so when an object has several records the earliest in the list
 * is returned.
 */
#include "edit_record_list.h"

#include <algorithm>

namespace Archive {

EditRecordList::iterator EditRecordList::find(unsigned int arrayId, unsigned int objId)
{
    return std::find_if(begin(), end(), [&](EditRecord const& record) {
        return record.kind != EditRecord::Dependency && record.arrayId == arrayId && record.objId == objId;
    });
}

} // namespace Archive
