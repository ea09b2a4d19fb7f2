#include "processor_atrributes_response_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool ProcessorAtrributesResponsePacket::read(InStream& in)
{
    in >> attributes;
    return true;
}

bool ProcessorAtrributesResponsePacket::write(OutStream& out) const
{
    out << attributes;
    return true;
}

ProcessorCommsPacket* ProcessorAtrributesResponsePacket::create()
{
    return new ProcessorAtrributesResponsePacket;
}
