#pragma once

#include "processor_comms_packet.h"

#include <halcyte_objects/device_parameters/pid.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <map>
#include <vector>

// Writes different parameter values to each device, devices in ascending
// address order. An address that comes twice on the wire is one device whose
// values are the entries of both, in wire order.
class SetPanelParametersPacket2 : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 167;

    Type packetType() const override { return TypeCode; }
    // False when a count announces more than the payload holds.
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    std::map<NodeAddress, std::vector<PIDValue>> devices;
};
