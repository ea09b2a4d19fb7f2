/*
 * Turns the Welk part of the record into row values and visibility. Many ids lead straight to a
 * field, but temperatures go through a location table, and several rows depend on the Ethernet
 * card: value() withholds its data when no card is fitted, while flags() hides rows by the card's
 * type and, for its sensors, its presence. The two emit methods only signal ids, so the record
 * must hold the new data before they run. Unhandled ids go to the base class.
 */
#include "welk_processor_status_property_model.h"

#include "processor_status_property.h"
#include "status_property_values.h"

#include <halcyte_objects/processor/fan_health.h>
#include <processor_comms/processor_status.h>

namespace P = ProcessorStatusProperty;
using namespace StatusPropertyValues;

namespace {

// The sensor location of each temperature id from AmbientTemperature to
// SfpDTemperature; -1 for the ids the family does not have.
constexpr int temperatureLocations[] = {5, 6, -1, -1, 2, -1, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Card types the rows tell apart.
constexpr quint8 cardWithSensors = 0;
// With a card fitted, type 1 hides the PHY and SFP temperatures, id 43, the PHY firmware and frame
// times 2 to 4; type 0 hides card addresses 5 to 8. A type above 1 hides neither group, so a new
// card type shows all these rows until flags() handles it.
constexpr quint8 cardWithoutExtras = 1;

} // namespace

QVariant WelkProcessorStatusPropertyModel::value(int propertyId) const
{
    ProcessorStatus const& s = status();
    WelkStatus const& welk = s.welk;
    switch (propertyId) {
    case P::MainMcuVersion:
        return packed(welk.mainMcuVersion);
    case P::HdmiMcuVersion:
        return packed(welk.hdmiMcuVersion);
    case P::MainFpgaVersion:
        return fpgaVersion(welk.mainFpgaVersion);
    case P::ManagementMac:
        return macIfPresent(welk.managementMac);
    case P::FpgaMacA:
        return macIfPresent(welk.fpgaMacA);
    case P::FpgaMacB:
        return macIfPresent(welk.fpgaMacB);
    // Temperatures follow the record's own layout.
    case P::AmbientTemperature:
    case P::MainTemperature:
    case P::FpgaTemperature:
    case P::PsuTemperature:
    case P::CpuTemperature:
    case P::GpuTemperature:
    case P::CopperPhyATemperature:
    case P::CopperPhyBTemperature:
    case P::SfpATemperature:
    case P::SfpBTemperature:
    case P::SfpCTemperature:
    case P::SfpDTemperature:
        // AmbientTemperature has offset 0 and reads location 5, so the table must keep the id
        // order. Ids marked -1 have no case here, so -1 is not passed on as a location. A missing
        // reading gives an invalid value, not the 0 that the W6 model shows.
        return temperatureIfPresent(s.getTemperature(temperatureLocations[propertyId - P::AmbientTemperature]));
    case P::Fan1Speed:
    case P::Fan2Speed:
    case P::Fan3Speed:
        return int(welk.fanSpeed[std::size_t(propertyId - P::Fan1Speed)]);
    case P::Fan1Status:
    case P::Fan2Status:
    case P::Fan3Status:
        return bool(welk.fanStatus[std::size_t(propertyId - P::Fan1Status)]);
    case P::MainBoardRevision:
        return int(welk.mainBoardRevision);
    case P::CexVendor:
        return welk.getCexVendorString();
    case P::CexModel:
        return welk.getCexModelString();
    case P::EthCardPresent:
        return welk.ethCardPresent;
    case P::EthCardRevision:
        return welk.ethCardPresent ? QVariant(int(welk.ethCardRevision)) : QVariant();
    case P::EthCardBomRevision:
        return welk.ethCardPresent ? QVariant(int(welk.ethCardBomRevision)) : QVariant();
    case P::PhyFirmwareVersion: {
        // Each part pushes the earlier ones up by eight bits, so the first ends highest: 1
        // followed by 2 gives 1 × 256 + 2 = 258. The word is unsigned while it is built, so a
        // shift into the top bit is well defined.
        quint32 word = 0;
        for (quint8 part : welk.phyFirmwareVersion)
            word = (word << 8) | part;
        return int(word);
    }
    case P::EthCardMac1:
    case P::EthCardMac2:
    case P::EthCardMac3:
    case P::EthCardMac4:
    case P::EthCardMac5:
    case P::EthCardMac6:
    case P::EthCardMac7:
    case P::EthCardMac8:
        return welk.ethCardPresent ? mac(welk.ethCardMacs[std::size_t(propertyId - P::EthCardMac1)]) : QVariant();
    case P::BufferFlipDelay:
        return uint(welk.bufferFlipDelay);
    case P::MaxFrameTime1:
    case P::MaxFrameTime2:
    case P::MaxFrameTime3:
    case P::MaxFrameTime4:
        return uint(welk.maxFrameTime[std::size_t(propertyId - P::MaxFrameTime1)]);
    default:
        return ProcessorStatusPropertyModel::value(propertyId);
    }
}

AbstractPropertyModel::Flags WelkProcessorStatusPropertyModel::flags(int propertyId) const
{
    WelkStatus const& welk = status().welk;
    Flags const shown = Editable | Visible;
    // Both keep Editable; only Visible tells them apart.
    Flags const hidden = Editable;
    switch (propertyId) {
    case P::UserStorageAvailable:
    case P::SystemStorageAvailable:
        return storageFlags(propertyId);
    case P::Fan1Speed:
    case P::Fan2Speed:
    case P::Fan3Speed:
        return fanSpeedFlags(welk.fanSpeed[std::size_t(propertyId - P::Fan1Speed)]);
    case P::Fan1Status:
    case P::Fan2Status:
    case P::Fan3Status:
        return fanStatusFlags(welk.fanStatus[std::size_t(propertyId - P::Fan1Status)]);
    case P::CopperPhyATemperature:
    case P::CopperPhyBTemperature:
    case P::SfpATemperature:
    case P::SfpBTemperature:
    case P::SfpCTemperature:
    case P::SfpDTemperature:
        // Presence is checked as well as type, since a type of 0 alone would show these rows even
        // with no card.
        return welk.ethCardPresent && welk.ethCardType != cardWithoutExtras ? shown : hidden;
    case 43:
    case P::PhyFirmwareVersion:
    case P::MaxFrameTime2:
    case P::MaxFrameTime3:
    case P::MaxFrameTime4:
        // MaxFrameTime1 is not listed, so it takes the base class's flags whatever the card.
        return welk.ethCardType == cardWithoutExtras ? hidden : shown;
    case P::EthCardMac5:
    case P::EthCardMac6:
    case P::EthCardMac7:
    case P::EthCardMac8:
        return welk.ethCardType == cardWithSensors ? hidden : shown;
    default:
        return ProcessorStatusPropertyModel::flags(propertyId);
    }
}

void WelkProcessorStatusPropertyModel::emitAll()
{
    ProcessorStatusPropertyModel::emitAll();
    // The first three temperatures are named singly because the location table has gaps among its
    // first entries; from PsuTemperature on, a range serves.
    emitValues({P::MainMcuVersion, P::HdmiMcuVersion, P::MainFpgaVersion, P::ManagementMac, P::FpgaMacA, P::FpgaMacB,
        P::AmbientTemperature, P::MainTemperature, P::FpgaTemperature});
    emitValueRange(P::PsuTemperature, P::SfpDTemperature);
    emitValueRange(P::Fan1Speed, P::Fan3Status);
    emitValueRange(P::EthCardPresent, P::EthCardMac8);
    // value() has no case for the port counters, so a view that re-reads them is answered by the
    // base class.
    emitValueRange(P::Port1DroppedPackets, P::Port4DroppedPackets);
    emitValueRange(P::BufferFlipDelay, P::MaxFrameTime4);
    emitFlagRange(P::CopperPhyATemperature, 43);
    emitFlags({P::PhyFirmwareVersion});
    emitFlagRange(P::EthCardMac5, P::EthCardMac8);
    emitFlagRange(P::Fan1Speed, P::Fan3Status);
    emitFlagRange(P::MaxFrameTime2, P::MaxFrameTime4);
}

void WelkProcessorStatusPropertyModel::emitChanges()
{
    emitValues({P::AmbientTemperature, P::MainTemperature, P::FpgaTemperature});
    emitValueRange(P::PsuTemperature, P::SfpDTemperature);
    emitValues({P::OvertempState});
    emitValueRange(P::Fan1Speed, P::Fan3Status);
    // Fault on a fan row follows its speed or state, so the flags are signalled along with the
    // values. Card-dependent visibility is left to emitAll().
    emitFlagRange(P::Fan1Speed, P::Fan3Status);
    emitValueRange(P::Port1DroppedPackets, P::Port4DroppedPackets);
    emitValueRange(P::BufferFlipDelay, P::MaxFrameTime4);
    emitValues({P::UserStorageAvailable, P::SystemStorageAvailable});
    emitFlags({P::UserStorageAvailable, P::SystemStorageAvailable});
}

std::vector<Hardware::SingleFanHealth> WelkProcessorStatusPropertyModel::fanHealth() const
{
    WelkStatus const& welk = status().welk;
    std::vector<Hardware::SingleFanHealth> fans;
    // The position in the result is the fan's index, so healthy fans are entered too, as {false,
    // false}.
    for (std::size_t fan = 0; fan < welk.fanStatus.size(); ++fan)
        fans.push_back({!welk.fanStatus[fan], isSlow(welk.fanSpeed[fan])});
    return fans;
}
