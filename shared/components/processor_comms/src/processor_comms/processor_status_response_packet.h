#pragma once

#include "processor_comms_packet.h"
#include "processor_status.h"

// The processor's answer to a status request: its status record.
class ProcessorStatusResponsePacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 153;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    ProcessorStatus status;
};
