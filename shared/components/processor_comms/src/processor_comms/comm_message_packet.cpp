#include "comm_message_packet.h"
#include "payload_in_stream.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <climits>

bool CommMessagePacket::read(InStream& in)
{
    quint32 length = 0;
    in >> messageId >> messageSize >> length;
    // The length comes from the peer: nothing is allocated for bytes that
    // are not there.
    if (length > quint32(INT_MAX) || !PayloadInStream::holds(in, length))
        return false;
    data = QByteArray(int(length), Qt::Uninitialized);
    if (length > 0)
        in.readRawData(reinterpret_cast<unsigned char*>(data.data()), length);
    return true;
}

bool CommMessagePacket::write(OutStream& out) const
{
    out << messageId << messageSize << quint32(data.size());
    if (!data.isEmpty())
        out.writeRawData(reinterpret_cast<unsigned char const*>(data.constData()), unsigned(data.size()));
    return true;
}

ProcessorCommsPacket* CommMessagePacket::create()
{
    return new CommMessagePacket;
}
