#include "verification_entry.h"

#include <gorvik_core/crc32b.h>

namespace Firmware {
namespace ImageInfoV2 {

VerificationEntry::VerificationEntry()
    : VerificationEntry(VerificationType::Invalid, PlacementInfo(), 0)
{
}

VerificationEntry::VerificationEntry(VerificationType type, PlacementInfo const& placement, std::uint32_t crc)
    : m_type(static_cast<std::uint8_t>(type))
    , m_reserved1(0)
    , m_placement(placement)
    , m_crc(crc)
    , m_reserved3(0)
{
}

void VerificationEntry::setCrc(void const* data, std::uint32_t len)
{
    m_crc = Crc32b::generate(data, len, 0);
}

bool VerificationEntry::verifyCrc(void const* data, std::uint32_t len) const
{
    return Crc32b::generate(data, len, 0) == m_crc.value();
}

} // namespace ImageInfoV2
} // namespace Firmware
