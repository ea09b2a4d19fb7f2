#pragma once

#include "set_panel_parameters_packet.h"
#include "set_panel_parameters_packet2.h"

#include <map>
#include <set>
#include <vector>

// Cuts panel parameter writes into packets whose payloads fit the 16-bit
// length field. A highlight or a calibration writes to every panel of a
// wall, which can far exceed one packet; the processor joins a device's
// entries again in the order they arrive, so each device's entries keep
// their order across the packets. An entry too large for any packet cannot
// be sent and is left out (counted in `dropped`).
class PanelParameterPacketSplitter
{
public:
    // Payload bytes a packet may hold.
    static constexpr quint64 PayloadLimit = quint64(ProcessorCommsPacket::MaxPayloadSize);

    // The bytes one entry takes in a payload: its tagged id and its value.
    static quint64 entrySize(PIDValue const& entry);

    // Different values per device (SET_PANEL_PARAMETER2), in device order;
    // no packet for an empty map.
    static std::vector<SetPanelParametersPacket2> split(std::map<NodeAddress, std::vector<PIDValue>> const& writes,
                                                       int* dropped = nullptr);
    // The same values for every device (SET_PANEL_PARAMETER): the devices
    // are shared out over packets that each carry the values, and values
    // that do not fit beside one device go in further packets, in order.
    static std::vector<SetPanelParametersPacket> split(std::set<NodeAddress> const& devices,
                                                      std::vector<PIDValue> const& parameters,
                                                      int* dropped = nullptr);
};
