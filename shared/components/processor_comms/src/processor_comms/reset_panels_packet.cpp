/*
 * Reads and writes the payload as a single list of node addresses, through the list helpers other
 * packets share.
 */
#include "reset_panels_packet.h"
#include "payload_fields.h"

bool ResetPanelsPacket::read(InStream& in)
{
    return PayloadFields::readNodeAddresses(in, devices);
}

bool ResetPanelsPacket::write(OutStream& out) const
{
    PayloadFields::writeNodeAddresses(out, devices);
    return true;
}

ProcessorCommsPacket* ResetPanelsPacket::create()
{
    return new ResetPanelsPacket;
}
