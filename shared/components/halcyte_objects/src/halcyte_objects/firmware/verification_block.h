#pragma once

#include "image_types.h"
#include "verification_entry.h"

#include <cstdint>
#include <type_traits>

namespace Firmware {
namespace ImageInfoV2 {

// Up to four verification entries of one item: a count byte, 7 reserved
// bytes and four entries, the 120-byte on-disk record. Entries beyond the
// count are empty. A plain value.
class VerificationBlock
{
public:
    static constexpr std::uint8_t MaxEntries = 4;

    VerificationBlock();

    // Stores the entry at position count; false without change when full.
    bool addEntry(VerificationEntry const& entry);
    // The same with CRC 0.
    bool addEntry(VerificationType type, PlacementInfo const& placement);

    // The count as stored; a block read from an image may claim more than
    // four, so walk the entries with getEntryCount().
    std::uint8_t getNumMethods() const { return m_count; }
    // The number of entries that can be used: the count, at most four.
    std::uint8_t getEntryCount() const { return m_count < MaxEntries ? m_count : MaxEntries; }
    VerificationEntry const& getEntry(std::uint8_t index) const { return m_entries[index]; }
    VerificationEntry& getEntry(std::uint8_t index) { return m_entries[index]; }

private:
    std::uint8_t m_count = 0;
    [[maybe_unused]] std::uint8_t m_reserved[7] = {};
    VerificationEntry m_entries[MaxEntries];
};

static_assert(sizeof(VerificationBlock) == 120, "VerificationBlock is a 120-byte record");
static_assert(std::is_trivially_copyable<VerificationBlock>::value, "records are copied as bytes");

} // namespace ImageInfoV2
} // namespace Firmware
