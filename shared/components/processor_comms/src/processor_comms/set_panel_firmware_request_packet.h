#pragma once

#include "processor_comms_packet.h"

#include <gorvik_core/software_version.h>

#include <set>

// A request for one panel firmware version for a set of 32-bit identifiers.
// This client only decodes it.
class SetPanelFirmwareRequestPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 164;

    Type packetType() const override { return TypeCode; }
    // False when the count announces more identifiers than the payload holds.
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    std::set<quint32> identifiers;
    SoftwareVersion version;
};
