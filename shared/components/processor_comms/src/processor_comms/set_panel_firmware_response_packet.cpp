/*
 * Codes the payload as an entry count followed by pairs of identifier and packed version, written
 * in ascending identifier order.
 */
#include "set_panel_firmware_response_packet.h"
#include "payload_fields.h"
#include "payload_in_stream.h"

bool SetPanelFirmwareResponsePacket::read(InStream& in)
{
    versions.clear();
    quint32 count = 0;
    in >> count;
    // Each entry takes 8 bytes, 4 of them the identifier. The product is 64 bits wide, as
    // 0x20000000 * 8 would wrap to 0 in 32.
    if (!PayloadInStream::holds(in, quint64(count) * 8))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        quint32 identifier = 0;
        in >> identifier;
        versions[identifier] = PayloadFields::readPackedVersion(in);
    }
    return true;
}

bool SetPanelFirmwareResponsePacket::write(OutStream& out) const
{
    out << quint32(versions.size());
    for (auto const& [identifier, version] : versions) {
        out << identifier;
        PayloadFields::writePackedVersion(out, version);
    }
    return true;
}

ProcessorCommsPacket* SetPanelFirmwareResponsePacket::create()
{
    return new SetPanelFirmwareResponsePacket;
}
