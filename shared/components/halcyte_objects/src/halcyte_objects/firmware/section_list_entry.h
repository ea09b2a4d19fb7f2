#pragma once

#include "encryption_info.h"
#include "image_types.h"
#include "placement_info.h"
#include "verification_block.h"

#include <boost/endian/buffers.hpp>

#include <cstdint>
#include <type_traits>

class QString;

namespace Firmware {
namespace ImageInfoV2 {

// One section of the section list: identifier, placement of the data,
// encryption, version, flags, a name of up to 16 characters and the
// verification block of the data; the 176-byte on-disk record. A plain value.
class SectionListEntry
{
public:
    // Flag bit 0: the section keeps its destination offset when images are merged.
    static constexpr std::uint8_t LockedToDestinationFlag = 0x01;
    static constexpr int NameFieldSize = 17;
    static constexpr int MaxNameLength = 16;

    // Type Invalid, default placement, plain text with key id 0xFF, empty block.
    SectionListEntry();
    // Keeps at most the first 16 characters of the name (as Latin-1).
    SectionListEntry(QString const& name, SectionIdentifier const& identifier, PlacementInfo const& placement,
                     EncryptionInfo const& encryption, std::uint32_t version, std::uint8_t flags);

    SectionIdentifier getSectionId() const;
    std::uint8_t getType() const { return m_type; }
    std::uint16_t getSubType() const { return m_subType.value(); }
    std::uint8_t getIdx() const { return m_index; }
    std::uint32_t getVersion() const { return m_version.value(); }
    std::uint8_t getFlags() const { return m_flags; }
    bool getEncrypted() const { return m_encryption.getType() != EncryptionType::PlainText; }
    EncryptionInfo const& getEncryptionInfo() const { return m_encryption; }
    // The name field up to its first zero byte, all 17 bytes when it has none.
    QString getName() const;

    PlacementInfo const& getPlacementInfo() const { return m_placement; }
    void setPlacementInfo(PlacementInfo const& placement) { m_placement = placement; }
    VerificationBlock const& getVerificationBlock() const { return m_block; }
    VerificationBlock& getVerificationBlock() { return m_block; }

private:
    std::uint8_t m_type;
    boost::endian::little_uint16_buf_t m_subType;
    std::uint8_t m_index;
    PlacementInfo m_placement;
    EncryptionInfo m_encryption;
    boost::endian::little_uint32_buf_t m_version;
    std::uint8_t m_flags;
    [[maybe_unused]] boost::endian::little_uint16_buf_t m_reserved1;
    char m_name[NameFieldSize] = {};
    [[maybe_unused]] std::uint8_t m_reserved2[8] = {};
    VerificationBlock m_block;
};

static_assert(sizeof(SectionListEntry) == 176, "SectionListEntry is a 176-byte record");
static_assert(std::is_trivially_copyable<SectionListEntry>::value, "records are copied as bytes");

} // namespace ImageInfoV2
} // namespace Firmware
