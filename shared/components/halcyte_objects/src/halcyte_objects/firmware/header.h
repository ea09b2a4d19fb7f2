#pragma once

#include "encryption_info.h"
#include "image_types.h"
#include "placement_info.h"
#include "verification_block.h"

#include <boost/endian/buffers.hpp>

#include <cstdint>
#include <type_traits>

class SoftwareVersion;

namespace Firmware {
namespace ImageInfoV2 {

// The 256-byte header at location 0, offset 0 of every image: magics, image
// info version, product, software version, product-specific bytes, the
// section list's placement, encryption and verification block, and a CRC-32
// of bytes 0 to 239. The bytes of this value are the on-disk record. A plain
// value.
class Header
{
public:
    static constexpr std::uint32_t Magic1 = 0x32564949; // "IIV2"
    static constexpr std::uint32_t Magic2 = 0x88A709EC;
    static constexpr std::uint32_t CurrentImageInfoVersion = 1;
    static constexpr int ProductSpecificFieldsSize = 28;
    // The header CRC covers the bytes before it.
    static constexpr std::uint32_t CrcCoveredSize = 240;

    // An empty record to be filled by reading: magics 0, product Any, default
    // section-list placement, empty block.
    Header();
    // A complete header for writing: magics, version 1, CRC 0. The
    // product-specific bytes are copied when the count is not 0 and bytes
    // are given, else zeroed.
    Header(Product product, SoftwareVersion const& version, PlacementInfo const& sectionListPlacement,
           std::uint32_t productSpecificCount, std::uint8_t const* productSpecificFields,
           EncryptionInfo const& sectionListEncryption);

    std::uint32_t getMagic1() const { return m_magic1.value(); }
    std::uint32_t getMagic2() const { return m_magic2.value(); }
    std::uint32_t getImageInfoVersion() const { return m_imageInfoVersion.value(); }

    void setProduct(Product product) { m_product = static_cast<std::uint32_t>(product); }
    Product getProduct() const { return static_cast<Product>(m_product.value()); }

    // Stored build byte, patch, minor, major, so that the field read as a
    // little-endian number orders versions.
    void setSoftwareVersion(SoftwareVersion const& version);
    void getSoftwareVersion(SoftwareVersion& version) const;

    void setProductSpecificFields(std::uint32_t count, std::uint8_t const* bytes);
    // Returns the count; copies the 28 bytes out only when it is not 0 and
    // bytes is given.
    std::uint32_t getProductSpecificFields(std::uint32_t& count, std::uint8_t* bytes) const;

    PlacementInfo const& getSectionListPlacementInfo() const { return m_sectionListPlacement; }
    void setSectionListPlacementInfo(PlacementInfo const& placement) { m_sectionListPlacement = placement; }
    EncryptionInfo const& getSectionListEncryptionInfo() const { return m_sectionListEncryption; }
    VerificationBlock const& getSectionListVerificationBlock() const { return m_sectionListBlock; }
    VerificationBlock& getSectionListVerificationBlock() { return m_sectionListBlock; }

    std::uint32_t getCrc() const { return m_crc.value(); }
    void setCrc();
    bool verifyCrc() const;

private:
    std::uint32_t computeCrc() const;

    boost::endian::little_uint32_buf_t m_magic1;
    boost::endian::little_uint32_buf_t m_magic2;
    boost::endian::little_uint32_buf_t m_imageInfoVersion;
    [[maybe_unused]] boost::endian::little_uint32_buf_t m_reserved1;
    boost::endian::little_uint32_buf_t m_product;
    boost::endian::little_uint32_buf_t m_softwareVersion;
    [[maybe_unused]] std::uint8_t m_reserved2[8] = {};
    boost::endian::little_uint32_buf_t m_productSpecificCount;
    std::uint8_t m_productSpecificFields[ProductSpecificFieldsSize] = {};
    [[maybe_unused]] std::uint8_t m_reserved3[32] = {};
    PlacementInfo m_sectionListPlacement;
    EncryptionInfo m_sectionListEncryption;
    [[maybe_unused]] boost::endian::little_uint32_buf_t m_reserved4;
    VerificationBlock m_sectionListBlock;
    boost::endian::little_uint32_buf_t m_crc;
    [[maybe_unused]] std::uint8_t m_reserved5[12] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
};

static_assert(sizeof(Header) == 256, "Header is a 256-byte record");
static_assert(std::is_trivially_copyable<Header>::value, "records are copied as bytes");

} // namespace ImageInfoV2
} // namespace Firmware
