#pragma once

#include "processor_comms_packet.h"

// The processor's answer to a reboot or shutdown asked for while not connected.
class RebootShutdownResponsePacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 199;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    // 0 password needed, 1 wrong password, 2 going down, 3 reconnect, 4 refused.
    quint8 result = 0;
    // 0 reboot, 1 shutdown.
    quint8 operation = 0;
};
