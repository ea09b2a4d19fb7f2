#pragma once

#include "image_types.h"

#include <boost/endian/buffers.hpp>

#include <cstdint>
#include <type_traits>

namespace Firmware {
namespace ImageInfoV2 {

// Where one item of an image lies: its transit half (where the bytes sit in
// the image while it is transferred) and its destination half (where the
// device puts them). The 16 bytes of this value are the on-disk record,
// little-endian: transit location, destination location, destination offset
// bits 32 to 47, bits 0 to 31, transit offset, length. A plain value.
class PlacementInfo
{
public:
    enum Field : std::uint8_t {
        Transit = 0,
        Destination = 1,
    };

    static constexpr std::uint64_t DestinationOffsetLimit = std::uint64_t(1) << 48;

    // Both locations none, every other field 0.
    PlacementInfo();
    // Keeps bits 0 to 47 of the destination offset.
    PlacementInfo(std::uint8_t transitLocation, std::uint32_t transitOffset, Location destinationLocation,
                  std::uint64_t destinationOffset, std::uint32_t len);

    Location getTransitLocation() const { return m_transitLocation; }
    std::uint32_t getTransitOffset() const { return m_transitOffset.value(); }
    Location getDestinationLocation() const { return m_destinationLocation; }
    std::uint64_t getDestinationOffset() const;
    std::uint32_t getLen() const { return m_len.value(); }

    Location getLocation(Field field) const;
    std::uint64_t getOffset(Field field) const;

private:
    std::uint8_t m_transitLocation;
    std::uint8_t m_destinationLocation;
    boost::endian::little_uint16_buf_t m_destinationOffsetHigh;
    boost::endian::little_uint32_buf_t m_destinationOffsetLow;
    boost::endian::little_uint32_buf_t m_transitOffset;
    boost::endian::little_uint32_buf_t m_len;
};

static_assert(sizeof(PlacementInfo) == 16, "PlacementInfo is a 16-byte record");
static_assert(std::is_trivially_copyable<PlacementInfo>::value, "records are copied as bytes");

} // namespace ImageInfoV2
} // namespace Firmware
