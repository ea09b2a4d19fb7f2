#pragma once

#include "processor_comms_packet.h"
#include "processor_props.h"

// The processor's settings, both ways: the client sends them when it commits
// or resets the properties, the processor answers a properties request with
// them. The payload is the record's binary form, untagged.
class ProcessorPropertiesPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 138;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    ProcessorProps::DataV2 properties;
};
