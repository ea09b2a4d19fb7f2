#include "comm_message_packet.h"
#include "payload_in_stream.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <QtEndian>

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

bool CommMessagePacket::readWhole(QByteArray const& payload)
{
    // The id's sixteen bytes in RFC 4122 order, then the size and the length,
    // all big-endian, then the fragment's bytes.
    constexpr int fixed = 16 + 4 + 4;
    if (payload.size() < fixed)
        return false;
    auto const* b = reinterpret_cast<uchar const*>(payload.constData());
    quint32 const length = qFromBigEndian<quint32>(b + 20);
    if (length > quint32(payload.size() - fixed))
        return false;
    messageId = QUuid(qFromBigEndian<quint32>(b), qFromBigEndian<quint16>(b + 4), qFromBigEndian<quint16>(b + 6), b[8],
                      b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    messageSize = qFromBigEndian<quint32>(b + 16);
    data = QByteArray(payload.constData() + fixed, int(length));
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
