#pragma once

#include "processor_comms_packet.h"

#include <halcyte_objects/fixture_pack/fixture_pack_id.h>

// Asks the processor for one pack; it answers with a file transfer of the
// pack whose metadata is the pack id's byte form.
class FixtureLibExportPackPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 224;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    FixturePackId pack;
};
