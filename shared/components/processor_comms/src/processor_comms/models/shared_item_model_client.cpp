#include "shared_item_model_client.h"

#include <processor_comms/shared_item_model_edit_packet.h>

#include <algorithm>
#include <limits>

void SharedItemModelClient::applyEdit(SharedItemModelEditPacket const& edit)
{
    switch (edit.edit) {
    case SharedItemModelEditPacket::InsertRows:
        handleInsertedRows(edit.row, edit.rows);
        break;
    case SharedItemModelEditPacket::RemoveRows:
        // The count travels unsigned; past the int range it still means
        // "every row from there on".
        handleRemovedRows(edit.row, int(std::min<quint32>(edit.count, std::numeric_limits<int>::max())));
        break;
    case SharedItemModelEditPacket::ResetRows:
        handleModelReset(edit.rows);
        break;
    default:
        break;
    }
}
