/*
 * Converts single record fields into QVariants for the family models' value(), with an invalid
 * QVariant standing for something the hardware lacks.
 */
#include "status_property_values.h"

#include "dropped_packets.h"

#include <processor_comms/processor_status_values.h>

namespace StatusPropertyValues {

QVariant packed(TwoPartVersion const& version)
{
    // Version 2.5 gives 2 × 256 + 5 = 517.
    return int(version.major) * 256 + int(version.minor);
}

QVariant packed(ThreePartVersion const& version)
{
    // Version 1.2.3 gives 65,536 + 512 + 3 = 66,051; a minor or patch above 255 would spill into
    // the part before it.
    return int(version.major) * 65536 + int(version.minor) * 256 + int(version.patch);
}

QVariant fpgaVersion(quint32 version)
{
    if (!ProcessorStatusValues::hasFpgaVersion(version))
        return QVariant();
    return ProcessorStatusValues::fpgaVersionText(version);
}

QVariant macIfPresent(MacAddress const& address)
{
    if (!ProcessorStatusValues::hasMacAddress(address))
        return QVariant();
    return mac(address);
}

QVariant mac(MacAddress const& address)
{
    return ProcessorStatusValues::macAddressText(address);
}

QVariant temperatureOrZero(std::optional<float> celsius)
{
    return celsius.value_or(0.0f);
}

QVariant temperatureIfPresent(std::optional<float> celsius)
{
    // Tests presence, not the number, so a measured 0 degrees stays a valid value.
    if (!celsius)
        return QVariant();
    return *celsius;
}

QVariant droppedPackets(DroppedPacketCounters const& counters, int port)
{
    DroppedPackets packets;
    // The record is indexed by column first and port second; this gathers one port's entry from
    // each column.
    for (std::size_t column = 0; column < counters.size(); ++column)
        packets.counters[column] = counters[column][std::size_t(port)];
    return QVariant::fromValue(packets);
}

QVariant cardRevision(IoCardInfo const& card)
{
    return card.present ? QVariant(int(card.revision)) : QVariant();
}

QVariant cardSerial(IoCardInfo const& card)
{
    return card.present ? QVariant(card.serial.toString()) : QVariant();
}

} // namespace StatusPropertyValues
