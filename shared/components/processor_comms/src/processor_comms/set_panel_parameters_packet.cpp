/*
 * Codes the payload as the address list followed by the parameter values; when the addresses fail,
 * the values are not read.
 */
#include "set_panel_parameters_packet.h"
#include "payload_fields.h"

bool SetPanelParametersPacket::read(InStream& in)
{
    // The values are appended, so a reused packet would otherwise keep its old ones.
    parameters.clear();
    return PayloadFields::readNodeAddresses(in, devices) && PayloadFields::appendParameterValues(in, parameters);
}

bool SetPanelParametersPacket::write(OutStream& out) const
{
    PayloadFields::writeNodeAddresses(out, devices);
    PayloadFields::writeParameterValues(out, parameters);
    return true;
}

ProcessorCommsPacket* SetPanelParametersPacket::create()
{
    return new SetPanelParametersPacket;
}
