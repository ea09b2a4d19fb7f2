/*
 * Converts the address sets, parameter lists and versions that several packets share, each reader
 * mirroring the writer beside it. A count is weighed in 64 bits against the bytes left before its
 * loop starts, so a large count cannot wrap to a small size.
 */
#include "payload_fields.h"
#include "payload_in_stream.h"

#include <gorvik_core/software_version.h>

namespace PayloadFields {

bool readNodeAddresses(InStream& in, std::set<NodeAddress>& addresses)
{
    addresses.clear();
    quint32 count = 0;
    in >> count;
    if (!PayloadInStream::holds(in, quint64(count) * sizeof(NodeAddress)))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        NodeAddress address = 0;
        in >> address;
        addresses.insert(address);
    }
    return true;
}

void writeNodeAddresses(OutStream& out, std::set<NodeAddress> const& addresses)
{
    out << quint32(addresses.size());
    for (NodeAddress const address : addresses)
        out << address;
}

// Unlike readNodeAddresses this does not clear its target, so a caller may gather several lists. A
// count of 1000 needs at least 10000 bytes; with fewer left, `values` stays as it was.
bool appendParameterValues(InStream& in, std::vector<PIDValue>& values)
{
    quint32 count = 0;
    in >> count;
    if (!PayloadInStream::holds(in, quint64(count) * MinParameterValueBytes))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        PIDValue value;
        readTagged(in, value.first);
        in >> value.second;
        values.push_back(std::move(value));
    }
    return true;
}

void writeParameterValues(OutStream& out, std::vector<PIDValue> const& values)
{
    out << quint32(values.size());
    for (auto const& [pid, bytes] : values) {
        writeTagged(out, pid);
        out << bytes;
    }
}

SoftwareVersion readPackedVersion(InStream& in)
{
    quint32 packed = 0;
    in >> packed;
    // 0x01020304 gives major 1, minor 2, patch 3 and suffix byte 4; each cast keeps the low eight
    // bits.
    return SoftwareVersion(quint8(packed >> 24), quint8(packed >> 16), quint8(packed >> 8), quint8(packed));
}

void writePackedVersion(OutStream& out, SoftwareVersion const& version)
{
    out << (quint32(version.majorVersion()) << 24 | quint32(version.minorVersion()) << 16
            | quint32(version.patchVersion()) << 8 | quint32(version.buildByte()));
}

} // namespace PayloadFields
