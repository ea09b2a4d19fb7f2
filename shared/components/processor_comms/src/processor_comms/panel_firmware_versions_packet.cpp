/*
 * Reads and writes the version table as a type count, then per type a packed key, a version count,
 * the available versions and the current one. Both directions must keep this order, as nothing in
 * the payload marks the fields. A refused read leaves the entries decoded before the bad count in
 * the map.
 */
#include "panel_firmware_versions_packet.h"
#include "payload_fields.h"
#include "payload_in_stream.h"

namespace {

// A type's key, version count and current version.
constexpr quint64 kMinTypeBytes = 4 + 4 + 4;
constexpr quint64 kVersionBytes = 4;

} // namespace

bool PanelFirmwareVersionsPacket::read(InStream& in)
{
    types.clear();
    quint32 count = 0;
    in >> count;
    if (!PayloadInStream::holds(in, quint64(count) * kMinTypeBytes))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        quint32 key = 0;
        quint32 versionCount = 0;
        in >> key >> versionCount;
        // The count is widened before 1 is added for the current version: 0xFFFFFFFF + 1 would
        // wrap to 0 in 32 bits and let the count pass.
        if (!PayloadInStream::holds(in, (quint64(versionCount) + 1) * kVersionBytes))
            return false;
        Versions versions;
        for (quint32 v = 0; v < versionCount; ++v)
            versions.available.insert(PayloadFields::readPackedVersion(in));
        versions.current = PayloadFields::readPackedVersion(in);
        types[unpackKey(key)] = std::move(versions);
    }
    return true;
}

bool PanelFirmwareVersionsPacket::write(OutStream& out) const
{
    out << quint32(types.size());
    for (auto const& [key, versions] : types) {
        out << packKey(key) << quint32(versions.available.size());
        for (SoftwareVersion const& version : versions.available)
            PayloadFields::writePackedVersion(out, version);
        PayloadFields::writePackedVersion(out, versions.current);
    }
    return true;
}

ProcessorCommsPacket* PanelFirmwareVersionsPacket::create()
{
    return new PanelFirmwareVersionsPacket;
}

void PanelFirmwareVersionsPacket::insert(FixTemplateKey const& key, std::set<SoftwareVersion> const& available,
                                         SoftwareVersion const& current)
{
    types[key] = Versions{available, current};
}

quint32 PanelFirmwareVersionsPacket::packKey(FixTemplateKey const& key)
{
    // Manufacturer 1, family 2, product 3 gives 0x00010203; unpackKey cuts it back by narrowing
    // each shifted value.
    return quint32(key.manufacturerId) << 16 | quint32(key.familyId) << 8 | key.productId;
}

FixTemplateKey PanelFirmwareVersionsPacket::unpackKey(quint32 packed)
{
    return FixTemplateKey(quint16(packed >> 16), quint8(packed >> 8), quint8(packed));
}
