/*
 * Codes one list edit as model and edit code, followed by only the fields that edit uses. Rows
 * nest three deep, as rows of columns of role and value pairs, and each level has its own count,
 * checked against the payload before its loop runs. The branches of reading and writing must stay
 * in step, as nothing in the payload names the fields.
 */
#include "shared_item_model_edit_packet.h"
#include "payload_in_stream.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>

namespace {

// The least each element takes on the wire: a row its column count, a
// column its map tag and entry count, an entry its role and a variant's
// type word and null flag.
constexpr quint64 kMinRowBytes = 4;
constexpr quint64 kMinColumnBytes = 6;
constexpr quint64 kMinEntryBytes = 9;

// Adds to the column it is given, so the caller passes a fresh one. After a false return the
// stream stands in the middle of the map.
bool readColumn(InStream& in, SharedItemModelEditPacket::Column& column)
{
    in.readStartTag(_TAG_map);
    quint32 entries = 0;
    in >> entries;
    // The constant is 64 bits wide and so is the product: 0x40000000 entries give 9663676416
    // bytes, where 32 bits would wrap to 1073741824.
    if (!PayloadInStream::holds(in, entries * kMinEntryBytes))
        return false;
    for (quint32 i = 0; i < entries; ++i) {
        quint32 role = 0;
        QVariant value;
        in >> role >> value;
        // A role that comes twice keeps its later value.
        column[role] = value;
    }
    in.readEndTag(_TAG_map);
    return true;
}

// Replaces the old rows. On failure the rows finished before the bad count stay in the vector, so
// the result counts only after true.
bool readRows(InStream& in, std::vector<SharedItemModelEditPacket::Row>& rows)
{
    rows.clear();
    quint32 rowCount = 0;
    in >> rowCount;
    if (!PayloadInStream::holds(in, rowCount * kMinRowBytes))
        return false;
    for (quint32 r = 0; r < rowCount; ++r) {
        quint32 columns = 0;
        in >> columns;
        if (!PayloadInStream::holds(in, columns * kMinColumnBytes))
            return false;
        SharedItemModelEditPacket::Row row;
        for (quint32 c = 0; c < columns; ++c) {
            SharedItemModelEditPacket::Column column;
            if (!readColumn(in, column))
                return false;
            row.push_back(std::move(column));
        }
        rows.push_back(std::move(row));
    }
    return true;
}

void writeRows(OutStream& out, std::vector<SharedItemModelEditPacket::Row> const& rows)
{
    out << quint32(rows.size());
    for (auto const& row : rows) {
        out << quint32(row.size());
        for (auto const& column : row) {
            out.writeStartTag(_TAG_map, false);
            out << quint32(column.size());
            for (auto const& [role, value] : column)
                out << role << value;
            out.writeEndTag(_TAG_map);
        }
    }
}

} // namespace

bool SharedItemModelEditPacket::read(InStream& in)
{
    in >> model >> edit;
    // Fields that the edit does not use keep the values they had before the call.
    switch (edit) {
    case InsertRows:
        in >> row;
        return readRows(in, rows);
    case RemoveRows:
        in >> row >> count;
        return true;
    case ResetRows:
        return readRows(in, rows);
    default:
        return true;
    }
}

bool SharedItemModelEditPacket::write(OutStream& out) const
{
    out << model << edit;
    switch (edit) {
    case InsertRows:
        out << row;
        writeRows(out, rows);
        break;
    case RemoveRows:
        out << row << count;
        break;
    case ResetRows:
        writeRows(out, rows);
        break;
    // An unknown code is written as model and edit alone, which is also all that the reader takes
    // for it.
    default:
        break;
    }
    return true;
}

ProcessorCommsPacket* SharedItemModelEditPacket::create()
{
    return new SharedItemModelEditPacket;
}
