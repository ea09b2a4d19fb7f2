/*
 * Codes the payload as an identifier count, the identifiers and one packed version, in that order
 * for both directions.
 */
#include "set_panel_firmware_request_packet.h"
#include "payload_fields.h"
#include "payload_in_stream.h"

bool SetPanelFirmwareRequestPacket::read(InStream& in)
{
    identifiers.clear();
    quint32 count = 0;
    in >> count;
    // The count is widened first: 0x40000000 * 4 would wrap to 0 in 32 bits and pass the check.
    if (!PayloadInStream::holds(in, quint64(count) * 4))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        quint32 identifier = 0;
        in >> identifier;
        // A repeated identifier is kept once.
        identifiers.insert(identifier);
    }
    version = PayloadFields::readPackedVersion(in);
    return true;
}

bool SetPanelFirmwareRequestPacket::write(OutStream& out) const
{
    out << quint32(identifiers.size());
    for (quint32 const identifier : identifiers)
        out << identifier;
    PayloadFields::writePackedVersion(out, version);
    return true;
}

ProcessorCommsPacket* SetPanelFirmwareRequestPacket::create()
{
    return new SetPanelFirmwareRequestPacket;
}
