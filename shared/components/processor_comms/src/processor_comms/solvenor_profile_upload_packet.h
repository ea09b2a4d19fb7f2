#pragma once

#include "processor_comms_packet.h"

#include <gorvik_core/bitvector.h>

// Applies a cached colour-uniformity profile to the selected panels, by
// object number.
class SolvenorProfileUploadPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 207;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    quint32 profile = 0;
    bitvector panels;
};
