#pragma once

#include "processor_comms_packet.h"

#include <QByteArray>

// One piece of a transferred file: its number (0 for the first) and its
// bytes, whose count travels as 16 bits before them.
class FileChunkPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 5;

    Type packetType() const override { return TypeCode; }
    // False when the length announces more bytes than the payload holds.
    bool read(InStream& in) override;
    // False when the data is too long for its 16-bit length.
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    quint16 sequence = 0;
    QByteArray data;
};
