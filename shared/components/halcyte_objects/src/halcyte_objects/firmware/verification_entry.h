#pragma once

#include "image_types.h"
#include "placement_info.h"

#include <boost/endian/buffers.hpp>

#include <cstdint>
#include <type_traits>

namespace Firmware {
namespace ImageInfoV2 {

// One checksum of an item: its type, where its verification data is stored
// and the CRC-32 of that stored data, so that damaged verification data can
// be told from damaged item data. The 28 bytes of this value are the on-disk
// record. A plain value.
class VerificationEntry
{
public:
    // An empty entry: type Invalid, default placement, CRC 0.
    VerificationEntry();
    VerificationEntry(VerificationType type, PlacementInfo const& placement, std::uint32_t crc);

    VerificationType getType() const { return static_cast<VerificationType>(m_type); }
    PlacementInfo const& getPlacementInfo() const { return m_placement; }
    std::uint32_t getCrc() const { return m_crc.value(); }

    void setCrc(std::uint32_t crc) { m_crc = crc; }
    // Stores the CRC-32 of the given verification data.
    void setCrc(void const* data, std::uint32_t len);
    // Whether the CRC-32 of the bytes equals the stored CRC.
    bool verifyCrc(void const* data, std::uint32_t len) const;

private:
    std::uint8_t m_type;
    [[maybe_unused]] boost::endian::little_uint16_buf_t m_reserved1;
    [[maybe_unused]] std::uint8_t m_reserved2 = 0;
    PlacementInfo m_placement;
    boost::endian::little_uint32_buf_t m_crc;
    [[maybe_unused]] boost::endian::little_uint32_buf_t m_reserved3;
};

static_assert(sizeof(VerificationEntry) == 28, "VerificationEntry is a 28-byte record");
static_assert(std::is_trivially_copyable<VerificationEntry>::value, "records are copied as bytes");

} // namespace ImageInfoV2
} // namespace Firmware
