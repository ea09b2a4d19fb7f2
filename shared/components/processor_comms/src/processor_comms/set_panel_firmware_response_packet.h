#pragma once

#include "processor_comms_packet.h"

#include <gorvik_core/software_version.h>

#include <map>

// The panel firmware version reported per 32-bit identifier. This client
// only decodes it.
class SetPanelFirmwareResponsePacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 165;

    Type packetType() const override { return TypeCode; }
    // A repeated identifier keeps its last version; false when the count
    // announces more entries than the payload holds.
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    std::map<quint32, SoftwareVersion> versions;
};
