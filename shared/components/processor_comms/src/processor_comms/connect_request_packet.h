#pragma once

#include "processor_comms_packet.h"

#include <QByteArray>

// The client's request to open a session: soft (look, but do not take the
// processor over) and the password digest cached for the processor, null
// when none is cached.
class ConnectRequestPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 1;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    bool soft = false;
    QByteArray digest;
};
