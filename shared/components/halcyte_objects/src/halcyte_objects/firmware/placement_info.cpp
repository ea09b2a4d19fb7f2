/*
 * Packs a placement into its little-endian record and reads it back, splitting the 48-bit
 * destination offset over two fields and choosing the transit or destination half by Field.
 */
#include "placement_info.h"

namespace Firmware {
namespace ImageInfoV2 {

PlacementInfo::PlacementInfo()
    : PlacementInfo(NoLocation, 0, NoLocation, 0, 0)
{
}

PlacementInfo::PlacementInfo(std::uint8_t transitLocation, std::uint32_t transitOffset,
                             Location destinationLocation, std::uint64_t destinationOffset, std::uint32_t len)
    : m_transitLocation(transitLocation)
    , m_destinationLocation(destinationLocation)
    , m_destinationOffsetHigh(std::uint16_t(destinationOffset >> 32))
    , m_destinationOffsetLow(std::uint32_t(destinationOffset))
    , m_transitOffset(transitOffset)
    , m_len(len)
{
}

std::uint64_t PlacementInfo::getDestinationOffset() const
{
    // Widened before the shift, because shifting a 32-bit value by 32 is undefined.
    return (std::uint64_t(m_destinationOffsetHigh.value()) << 32) | m_destinationOffsetLow.value();
}

Location PlacementInfo::getLocation(Field field) const
{
    return field == Transit ? getTransitLocation() : getDestinationLocation();
}

std::uint64_t PlacementInfo::getOffset(Field field) const
{
    return field == Transit ? getTransitOffset() : getDestinationOffset();
}

} // namespace ImageInfoV2
} // namespace Firmware
