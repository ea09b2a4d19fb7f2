/*
 * Presents the Pelgrave part of a ProcessorStatus record as property values, display flags and fan
 * health. value() and flags() read the current record at each call, and ids they do not handle go
 * on to the base class. emitAll() serves a whole new record, while emitChanges() is the shorter
 * round that the base class's refresh() runs. Several cases index arrays by the distance from the
 * first id of a run, so those ids must stay consecutive and in fan or port order.
 */
#include "pelgrave_processor_status_property_model.h"

#include "processor_status_property.h"
#include "status_property_values.h"

#include <halcyte_objects/processor/fan_health.h>
#include <processor_comms/processor_status.h>

#include <algorithm>

namespace P = ProcessorStatusProperty;
using namespace StatusPropertyValues;

namespace {
// The Pelgrave block carries counters for four ports; a larger port count
// from the processor is not trusted past them.
constexpr int carriedRows = 4;
} // namespace

QVariant PelgraveProcessorStatusPropertyModel::value(int propertyId) const
{
    ProcessorStatus const& s = status();
    PelgraveStatus const& pelgrave = s.pelgrave;
    switch (propertyId) {
    case P::BootLoaderVersion:
        return packed(s.bootLoaderVersion);
    case P::MainFpgaVersion:
        return fpgaVersion(pelgrave.fpgaVersion);
    case P::ManagementMac:
        return macIfPresent(pelgrave.managementMac);
    // The temperature follows the record's own layout.
    case P::DspTemperature:
        return temperatureOrZero(s.getTemperature(0));
    case P::Fan1Speed:
    case P::Fan2Speed:
        // Fan2Speed minus Fan1Speed gives index 1, the second fan.
        return int(pelgrave.fanSpeed[std::size_t(propertyId - P::Fan1Speed)]);
    case P::Fan1Status:
    case P::Fan2Status:
        return bool(pelgrave.fanStatus[std::size_t(propertyId - P::Fan1Status)]);
    case P::EthCardMac1:
    case P::EthCardMac2:
    case P::EthCardMac3:
    case P::EthCardMac4:
        return macIfPresent(pelgrave.ethernetIoMacs[std::size_t(propertyId - P::EthCardMac1)]);
    case P::Port1DroppedPackets:
    case P::Port2DroppedPackets:
    case P::Port3DroppedPackets:
    case P::Port4DroppedPackets:
    case P::Port5DroppedPackets:
    case P::Port6DroppedPackets:
        return droppedPackets(pelgrave.droppedPackets, propertyId - P::Port1DroppedPackets);
    default:
        return ProcessorStatusPropertyModel::value(propertyId);
    }
}

AbstractPropertyModel::Flags PelgraveProcessorStatusPropertyModel::flags(int propertyId) const
{
    ProcessorStatus const& s = status();
    switch (propertyId) {
    case P::UserStorageAvailable:
    case P::SystemStorageAvailable:
        // The base flags() never marks a fault, so the low-storage check is asked for here.
        return storageFlags(propertyId);
    case P::Fan1Speed:
    case P::Fan2Speed:
        return fanSpeedFlags(s.pelgrave.fanSpeed[std::size_t(propertyId - P::Fan1Speed)]);
    case P::Fan1Status:
    case P::Fan2Status:
        return fanStatusFlags(s.pelgrave.fanStatus[std::size_t(propertyId - P::Fan1Status)]);
    // Port 1 has no case here and stays visible through the base class. With a port count of 2,
    // port 2 shows while ports 3 and 4 lose Visible.
    case P::Port2DroppedPackets:
    case P::Port3DroppedPackets:
    case P::Port4DroppedPackets: {
        // Port n's row shows from a port count of n.
        int const port = propertyId - P::Port1DroppedPackets + 1;
        return s.portCount < port ? Flags(Editable) : Editable | Visible;
    }
    default:
        return ProcessorStatusPropertyModel::flags(propertyId);
    }
}

void PelgraveProcessorStatusPropertyModel::emitAll()
{
    ProcessorStatusPropertyModel::emitAll();
    emitValues({P::BootLoaderVersion, P::MainFpgaVersion, P::ManagementMac, P::DspTemperature, P::Fan1Speed,
        P::Fan2Speed, P::Fan1Status, P::Fan2Status});
    emitValueRange(P::EthCardMac1, P::EthCardMac4);
    emitValueRange(P::Port1DroppedPackets, P::Port6DroppedPackets);
    // Port visibility hangs on the port count, whose flags emitChanges() does not send. The
    // storage flags have already gone out with the base call.
    emitFlags({P::Fan1Speed, P::Fan2Speed, P::Fan1Status, P::Fan2Status, P::Port2DroppedPackets,
        P::Port3DroppedPackets, P::Port4DroppedPackets});
}

void PelgraveProcessorStatusPropertyModel::emitChanges()
{
    emitValues({P::DspTemperature, P::OvertempState, P::Fan1Speed, P::Fan2Speed, P::Fan1Status, P::Fan2Status});
    // A new reading can cross a fault limit, so the flags go out along with the values.
    emitFlags({P::Fan1Speed, P::Fan2Speed, P::Fan1Status, P::Fan2Status});
    // A port count of 6 is cut to 4, and 0 sends no counter signals.
    int const ports = std::min<int>(status().portCount, carriedRows);
    for (int port = 0; port < ports; ++port)
        emitValueChanged(P::Port1DroppedPackets + port);
    emitValues({P::UserStorageAvailable, P::SystemStorageAvailable});
    emitFlags({P::UserStorageAvailable, P::SystemStorageAvailable});
}

// Applies the same tests as flags(), so the fan notification agrees with the rows marked as
// faults. The record holds true for a working fan, which is inverted here: status true at 800 rpm
// gives {false, true}, not failed but slow.
std::vector<Hardware::SingleFanHealth> PelgraveProcessorStatusPropertyModel::fanHealth() const
{
    PelgraveStatus const& pelgrave = status().pelgrave;
    std::vector<Hardware::SingleFanHealth> fans;
    for (std::size_t fan = 0; fan < pelgrave.fanStatus.size(); ++fan)
        fans.push_back({!pelgrave.fanStatus[fan], isSlow(pelgrave.fanSpeed[fan])});
    return fans;
}
