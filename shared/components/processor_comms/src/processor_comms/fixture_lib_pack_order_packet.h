#pragma once

#include "processor_comms_packet.h"

#include <halcyte_objects/fixture_pack/fixture_pack_id.h>

#include <vector>

// Every pack of the library in its new order. False on reading when the
// pack count announces more than the payload holds.
class FixtureLibPackOrderPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 176;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    std::vector<FixturePackId> order;
};
