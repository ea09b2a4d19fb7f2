/*
 * Carries the settings record as a packet payload by handing both directions to the record's own
 * binary functions.
 */
#include "processor_properties_packet.h"

bool ProcessorPropertiesPacket::read(InStream& in)
{
    properties.readBinary(in);
    return true;
}

bool ProcessorPropertiesPacket::write(OutStream& out) const
{
    properties.writeBinary(out);
    return true;
}

ProcessorCommsPacket* ProcessorPropertiesPacket::create()
{
    return new ProcessorPropertiesPacket;
}
