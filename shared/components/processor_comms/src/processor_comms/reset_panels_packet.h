#pragma once

#include "processor_comms_packet.h"

#include <halcyte_objects/vocabulary/node_address.h>

#include <set>

// The devices the processor resets, ascending.
class ResetPanelsPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 160;

    Type packetType() const override { return TypeCode; }
    // False when the count announces more addresses than the payload holds.
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    std::set<NodeAddress> devices;
};
