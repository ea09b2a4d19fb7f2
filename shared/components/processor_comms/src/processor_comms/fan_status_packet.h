#pragma once

#include "processor_comms_packet.h"

// Two fan flags and two fan values; decoded and not acted on.
class FanStatusPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 168;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    bool firstFlag = false;
    bool secondFlag = false;
    quint16 firstValue = 0;
    quint16 secondValue = 0;
};
