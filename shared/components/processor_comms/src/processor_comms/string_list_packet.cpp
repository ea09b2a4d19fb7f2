#include "string_list_packet.h"
#include "payload_in_stream.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>

namespace {

// A text is at least its 4-byte length.
constexpr quint64 kMinTextBytes = 4;

} // namespace

bool readStringListPayload(InStream& in, QStringList& items)
{
    items.clear();
    in.readStartTag(_TAG_list);
    quint32 count = 0;
    in >> count;
    if (!PayloadInStream::holds(in, count * kMinTextBytes))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        QString item;
        in >> item;
        items.append(item);
    }
    in.readEndTag(_TAG_list);
    return true;
}

void writeStringListPayload(OutStream& out, QStringList const& items)
{
    out.writeStartTag(_TAG_list, true);
    out << quint32(items.size());
    for (QString const& item : items)
        out << item;
    out.writeEndTag(_TAG_list);
}
