/*
 * Carries the attribute map as one string, converted only in setAttributes and getAttributes.
 * Reading therefore does not judge the text, and each getAttributes call parses it again, so a
 * caller should keep the result rather than ask repeatedly.
 */
#include "processor_atrributes_response_packet.h"

#include "slp/slp_service_attributes.h"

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

void ProcessorAtrributesResponsePacket::setAttributes(SLPServiceAttributes const& map)
{
    attributes = map.toString();
}

SLPServiceAttributes ProcessorAtrributesResponsePacket::getAttributes() const
{
    SLPServiceAttributes map;
    map.fromString(attributes);
    return map;
}
