/*
 * Answers for the W6 part of the status record by property id. value() and flags() each switch on
 * the id, read the record afresh and pass ids they don't handle to the base class. emitAll() and
 * emitChanges() carry no data: they signal ids, and views then read back through value() and
 * flags(), so the record must be updated first. fanHealth() condenses the same fan fields for the
 * base class's notification.
 */
#include "w6_processor_status_property_model.h"

#include "processor_status_property.h"
#include "status_property_values.h"

#include <halcyte_objects/processor/fan_health.h>
#include <processor_comms/processor_status.h>
#include <processor_comms/processor_status_values.h>

#include <algorithm>

namespace P = ProcessorStatusProperty;
using namespace StatusPropertyValues;

namespace {
// The W6 block keeps counters for six ports; a larger port count from the
// processor is not trusted past them.
constexpr int counterRows = 6;
} // namespace

QVariant W6ProcessorStatusPropertyModel::value(int propertyId) const
{
    // Bound as const because status() returns a writable reference even from a const method, and
    // reading must not alter the engine's record.
    ProcessorStatus const& s = status();
    W6Status const& w6 = s.w6;
    switch (propertyId) {
    case P::BootLoaderVersion:
        return packed(s.bootLoaderVersion);
    case P::HubPicVersion:
        return packed(w6.hubPicVersion);
    case P::FrontPanelVersion:
        return packed(w6.frontPanelVersion);
    case P::MainFpgaVersion:
        return fpgaVersion(w6.mainFpgaVersion);
    case P::DspFpgaVersion:
        return fpgaVersion(w6.dspFpgaVersion);
    case P::ManagementMac:
        return macIfPresent(w6.managementMac);
    case P::DspMac2:
        return macIfPresent(w6.dspMac2);
    case P::MainFpgaMac:
        return macIfPresent(w6.mainFpgaMac);
    // Temperatures follow the record's own layout.
    case P::FrontTemperature:
        return temperatureOrZero(s.getTemperature(0));
    case P::RearTemperature:
        return temperatureOrZero(s.getTemperature(1));
    case P::FpgaTemperature:
        return temperatureOrZero(s.getTemperature(2));
    case P::DspTemperature:
        // Sensor 4, not 3: the indices follow the record, not the order of these rows. A sensor
        // without a reading shows as 0.
        return temperatureOrZero(s.getTemperature(4));
    case P::Fan1Speed:
    case P::Fan2Speed:
        // The offset from the first id is the array index, Fan2Speed giving 1, so the ids of such
        // a group must stay consecutive and in array order. The same holds for the fan states,
        // card addresses and ports below.
        return int(w6.fanSpeed[std::size_t(propertyId - P::Fan1Speed)]);
    case P::Fan1Status:
    case P::Fan2Status:
        return bool(w6.fanStatus[std::size_t(propertyId - P::Fan1Status)]);
    case P::DviCardPresent:
        return w6.dviCard.present;
    case P::DviCardRevision:
        return cardRevision(w6.dviCard);
    case P::DviCardSerial:
        return cardSerial(w6.dviCard);
    case P::DviCardFpgaVersion:
        // A fitted card gets the version's text without the absence test that fpgaVersion() makes
        // for the main and DSP FPGAs; only a missing card gives an invalid value.
        return w6.dviCard.present ? QVariant(ProcessorStatusValues::fpgaVersionText(w6.dviCardFpgaVersion))
                                  : QVariant();
    case P::SdiCardPresent:
        return w6.sdiCard.present;
    case P::SdiCardRevision:
        return cardRevision(w6.sdiCard);
    case P::SdiCardSerial:
        return cardSerial(w6.sdiCard);
    case P::DmxCardPresent:
        return w6.dmxCard.present;
    case P::DmxCardRevision:
        return cardRevision(w6.dmxCard);
    case P::DmxCardSerial:
        return cardSerial(w6.dmxCard);
    case P::EthCardPresent:
        return w6.ethCard.present;
    case P::EthCardRevision:
        return cardRevision(w6.ethCard);
    case P::EthCardSerial:
        return cardSerial(w6.ethCard);
    case P::EthCardMac1:
    case P::EthCardMac2:
    case P::EthCardMac3:
    case P::EthCardMac4:
        // Uses mac() rather than macIfPresent(), so with the card fitted an all-zero address is
        // still shown as text.
        return w6.ethCard.present ? mac(w6.ethCardMacs[std::size_t(propertyId - P::EthCardMac1)]) : QVariant();
    case P::EthExpansionCardPresent:
        return w6.ethExpansionCard.present;
    case P::EthExpansionCardRevision:
        return cardRevision(w6.ethExpansionCard);
    case P::EthExpansionCardSerial:
        return cardSerial(w6.ethExpansionCard);
    case P::EthExpansionCardFpgaVersion:
        return w6.ethExpansionCard.present
            ? QVariant(ProcessorStatusValues::fpgaVersionText(w6.ethExpansionCardFpgaVersion))
            : QVariant();
    case P::EthExpansionCardMac1:
    case P::EthExpansionCardMac2:
        return w6.ethExpansionCard.present
            ? mac(w6.ethExpansionCardMacs[std::size_t(propertyId - P::EthExpansionCardMac1)])
            : QVariant();
    case P::Port1DroppedPackets:
    case P::Port2DroppedPackets:
    case P::Port3DroppedPackets:
    case P::Port4DroppedPackets:
    case P::Port5DroppedPackets:
    case P::Port6DroppedPackets:
        return droppedPackets(w6.droppedPackets, propertyId - P::Port1DroppedPackets);
    default:
        return ProcessorStatusPropertyModel::value(propertyId);
    }
}

AbstractPropertyModel::Flags W6ProcessorStatusPropertyModel::flags(int propertyId) const
{
    ProcessorStatus const& s = status();
    switch (propertyId) {
    case P::UserStorageAvailable:
    case P::SystemStorageAvailable:
        return storageFlags(propertyId);
    case P::Fan1Speed:
    case P::Fan2Speed:
        return fanSpeedFlags(s.w6.fanSpeed[std::size_t(propertyId - P::Fan1Speed)]);
    case P::Fan1Status:
    case P::Fan2Status:
        return fanStatusFlags(s.w6.fanStatus[std::size_t(propertyId - P::Fan1Status)]);
    case P::EthExpansionCardPresent:
        return s.w6.ethExpansionCard.present ? Editable | Visible : Flags(Editable);
    case P::Port5DroppedPackets:
        // With portCount 4, rows 5 and 6 are both hidden; with 5, only row 6. Ports 1 to 4 have no
        // case and take the base class's flags.
        return s.portCount < 5 ? Flags(Editable) : Editable | Visible;
    case P::Port6DroppedPackets:
        return s.portCount < 6 ? Flags(Editable) : Editable | Visible;
    default:
        return ProcessorStatusPropertyModel::flags(propertyId);
    }
}

void W6ProcessorStatusPropertyModel::emitAll()
{
    ProcessorStatusPropertyModel::emitAll();
    emitValues({P::BootLoaderVersion, P::HubPicVersion, P::FrontPanelVersion, P::MainFpgaVersion, P::DspFpgaVersion,
        P::ManagementMac, P::DspMac2, P::MainFpgaMac, P::FrontTemperature, P::RearTemperature, P::FpgaTemperature,
        P::DspTemperature, P::Fan1Speed, P::Fan2Speed, P::Fan1Status, P::Fan2Status});
    // Ranges depend on the order of the ids: a new id placed inside one is signalled with it,
    // while one placed outside needs its own entry.
    emitValueRange(P::DviCardPresent, P::EthCardRevision);
    emitValues({P::EthCardSerial});
    emitValueRange(P::EthCardMac1, P::EthCardMac4);
    emitValueRange(P::EthExpansionCardPresent, P::Port6DroppedPackets);
    // The expansion card and port rows have their flags signalled here but not in emitChanges(),
    // as they depend on the fitted hardware rather than on running values.
    emitFlags({P::Fan1Speed, P::Fan2Speed, P::Fan1Status, P::Fan2Status, P::EthExpansionCardPresent,
        P::Port5DroppedPackets, P::Port6DroppedPackets});
}

void W6ProcessorStatusPropertyModel::emitChanges()
{
    emitValues({P::FrontTemperature, P::RearTemperature, P::FpgaTemperature, P::DspTemperature, P::OvertempState,
        P::Fan1Speed, P::Fan2Speed, P::Fan1Status, P::Fan2Status});
    emitFlags({P::Fan1Speed, P::Fan2Speed, P::Fan1Status, P::Fan2Status});
    // A portCount of 4 signals ports 1 to 4, while 9 is cut to 6, so that no id past
    // Port6DroppedPackets is signalled as a counter.
    int const ports = std::min<int>(status().portCount, counterRows);
    for (int port = 0; port < ports; ++port)
        emitValueChanged(P::Port1DroppedPackets + port);
    emitValues({P::UserStorageAvailable, P::SystemStorageAvailable});
    emitFlags({P::UserStorageAvailable, P::SystemStorageAvailable});
}

std::vector<Hardware::SingleFanHealth> W6ProcessorStatusPropertyModel::fanHealth() const
{
    W6Status const& w6 = status().w6;
    std::vector<Hardware::SingleFanHealth> fans;
    // fanStatus is true for a working fan, so it is negated for the first member; a working but
    // slow fan gives {false, true}. The loop runs by fanStatus, so fanSpeed needs at least as many
    // entries.
    for (std::size_t fan = 0; fan < w6.fanStatus.size(); ++fan)
        fans.push_back({!w6.fanStatus[fan], isSlow(w6.fanSpeed[fan])});
    return fans;
}
