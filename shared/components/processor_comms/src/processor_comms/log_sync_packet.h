#pragma once

#include "processor_comms_packet.h"

// The exchange of the processor's log: 0 request, 1 start (with the count of log messages that follow), 2 finished.
class LogSyncPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 210;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    quint8 phase = 0;
    quint32 count = 0;
};
