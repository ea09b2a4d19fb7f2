#pragma once

#include "processor_comms_packet.h"

// How far the processor has got with a fixture-library operation, named by
// its operation code (see FixtureLibOperation).
class FixtureLibOpProgressPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 175;
    // The progress scale: done of total as a share of this.
    static constexpr quint32 ProgressScale = 10000;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    // done × 10000 / total, worked out in 64 bits so that large counts do not
    // wrap, and kept to 10000 when done exceeds total; 0 when total is 0.
    quint32 progress() const;

    quint8 operation = 0;
    // Non-zero: the operation has finished.
    quint8 complete = 1;
    quint32 done = 0;
    quint32 total = 0;
};
