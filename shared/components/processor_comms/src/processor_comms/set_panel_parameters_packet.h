#pragma once

#include "processor_comms_packet.h"

#include <halcyte_objects/device_parameters/pid.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <set>
#include <vector>

// Writes the same parameter values to every listed device: the addresses in
// ascending order, then the values in the order given.
class SetPanelParametersPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 144;

    Type packetType() const override { return TypeCode; }
    // False when a count announces more than the payload holds.
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    std::set<NodeAddress> devices;
    std::vector<PIDValue> parameters;
};
