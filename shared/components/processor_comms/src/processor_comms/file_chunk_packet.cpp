/*
 * Streams one chunk as its sequence number, a 16-bit byte count and the raw bytes; reading checks
 * the count against the payload before it allocates.
 */
#include "file_chunk_packet.h"
#include "payload_in_stream.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool FileChunkPacket::read(InStream& in)
{
    quint16 length = 0;
    in >> sequence >> length;
    // The length comes from the peer: nothing is allocated for bytes that
    // are not there.
    if (!PayloadInStream::holds(in, length))
        return false;
    data = QByteArray(int(length), Qt::Uninitialized);
    if (length > 0)
        in.readRawData(reinterpret_cast<unsigned char*>(data.data()), length);
    return true;
}

bool FileChunkPacket::write(OutStream& out) const
{
    // The cast below would otherwise wrap: 65536 bytes would be announced as 0. Nothing has been
    // written yet when this fails.
    if (data.size() > 0xFFFF)
        return false;
    out << sequence << quint16(data.size());
    if (!data.isEmpty())
        out.writeRawData(reinterpret_cast<unsigned char const*>(data.constData()), unsigned(data.size()));
    return true;
}

ProcessorCommsPacket* FileChunkPacket::create()
{
    return new FileChunkPacket;
}
