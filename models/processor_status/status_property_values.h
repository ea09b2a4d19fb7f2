#pragma once

#include <processor_comms/processor_status.h>

#include <QVariant>

#include <optional>

// How the status models turn record fields into property values; shared by
// the family models. Internal to the models library.
namespace StatusPropertyValues {

// A pair packed as major × 256 + minor, a triple as major × 65,536 + minor × 256 + patch.
QVariant packed(TwoPartVersion const& version);
QVariant packed(ThreePartVersion const& version);
// The version's text; invalid when absent.
QVariant fpgaVersion(quint32 version);
// The address's text; invalid when all zero.
QVariant macIfPresent(MacAddress const& mac);
// The address's text, also when all zero.
QVariant mac(MacAddress const& mac);
// A temperature in degrees Celsius as a float; 0 when there is none.
QVariant temperatureOrZero(std::optional<float> celsius);
// The same, invalid when there is none.
QVariant temperatureIfPresent(std::optional<float> celsius);
// The counters of port `port` (0-5) as a DroppedPackets value.
QVariant droppedPackets(DroppedPacketCounters const& counters, int port);
// The card's revision and serial while it is fitted, else invalid.
QVariant cardRevision(IoCardInfo const& card);
QVariant cardSerial(IoCardInfo const& card);

} // namespace StatusPropertyValues
