#pragma once

#include "processor_comms_packet.h"

#include <QByteArray>
#include <QUuid>

// One fragment of a database replication message: the message's id (the
// same in all its fragments), its total size, and this fragment's bytes,
// whose count travels as 32 bits before them.
class CommMessagePacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 141;

    Type packetType() const override { return TypeCode; }
    // False when the length announces more bytes than the payload holds.
    bool read(InStream& in) override;
    // Reads a payload that holds the id, the size, the length and every byte
    // the length announces straight from its bytes, as read() would through
    // a payload stream; false, with nothing read, for any other payload.
    // Replication sends a burst of these: no stream is set up for each.
    bool readWhole(QByteArray const& payload);
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    QUuid messageId;
    quint32 messageSize = 0;
    QByteArray data;
};
