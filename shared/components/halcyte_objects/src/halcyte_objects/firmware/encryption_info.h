#pragma once

#include "image_types.h"

#include <cstdint>
#include <type_traits>

namespace Firmware {
namespace ImageInfoV2 {

// How a section or the section list is encrypted: type, reserved 0, key id,
// reserved 0 (the 4-byte on-disk record). Only recorded and carried: section
// bytes are always written and read as supplied. A plain value.
class EncryptionInfo
{
public:
    // Plain text with key id 0xFF.
    EncryptionInfo()
        : EncryptionInfo(EncryptionType::PlainText, 0xFF)
    {
    }
    EncryptionInfo(EncryptionType type, std::uint8_t keyId)
        : m_type(static_cast<std::uint8_t>(type))
        , m_keyId(keyId)
    {
    }

    EncryptionType getType() const { return static_cast<EncryptionType>(m_type); }
    std::uint8_t getKeyId() const { return m_keyId; }

private:
    std::uint8_t m_type;
    [[maybe_unused]] std::uint8_t m_reserved1 = 0;
    std::uint8_t m_keyId;
    [[maybe_unused]] std::uint8_t m_reserved2 = 0;
};

static_assert(sizeof(EncryptionInfo) == 4, "EncryptionInfo is a 4-byte record");
static_assert(std::is_trivially_copyable<EncryptionInfo>::value, "records are copied as bytes");

} // namespace ImageInfoV2
} // namespace Firmware
