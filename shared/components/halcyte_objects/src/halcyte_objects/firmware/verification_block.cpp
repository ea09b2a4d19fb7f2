#include "verification_block.h"

namespace Firmware {
namespace ImageInfoV2 {

VerificationBlock::VerificationBlock() = default;

bool VerificationBlock::addEntry(VerificationEntry const& entry)
{
    if (m_count >= MaxEntries)
        return false;
    m_entries[m_count++] = entry;
    return true;
}

bool VerificationBlock::addEntry(VerificationType type, PlacementInfo const& placement)
{
    return addEntry(VerificationEntry(type, placement, 0));
}

} // namespace ImageInfoV2
} // namespace Firmware
