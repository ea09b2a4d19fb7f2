/*
 * Codes the payload as a device count, then for each device its address and its own list of
 * parameter values.
 */
#include "set_panel_parameters_packet2.h"
#include "payload_fields.h"
#include "payload_in_stream.h"

namespace {

// An address and its entry count.
constexpr quint64 kMinDeviceBytes = 8 + 4;

} // namespace

bool SetPanelParametersPacket2::read(InStream& in)
{
    devices.clear();
    quint32 count = 0;
    in >> count;
    // This checks only the least size, 12 bytes a device; the value lists are read and checked one
    // by one below.
    if (!PayloadInStream::holds(in, quint64(count) * kMinDeviceBytes))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        NodeAddress address = 0;
        in >> address;
        // The lookup creates the device on first sight, so an address without values still stays
        // in the map.
        if (!PayloadFields::appendParameterValues(in, devices[address]))
            return false;
    }
    return true;
}

bool SetPanelParametersPacket2::write(OutStream& out) const
{
    out << quint32(devices.size());
    for (auto const& [address, values] : devices) {
        out << address;
        PayloadFields::writeParameterValues(out, values);
    }
    return true;
}

ProcessorCommsPacket* SetPanelParametersPacket2::create()
{
    return new SetPanelParametersPacket2;
}
