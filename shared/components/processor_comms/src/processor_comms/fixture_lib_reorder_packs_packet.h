#pragma once

#include "processor_comms_packet.h"

// Moves a block of consecutive packs in the processor's pack order. Moving
// down, the block ends at the destination index; moving up, it starts there.
class FixtureLibReorderPacksPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 172;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    quint32 from = 0;
    quint32 to = 0;
    quint32 count = 0;
};
