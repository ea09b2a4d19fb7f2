#include "header.h"

#include <gorvik_core/crc32b.h>
#include <gorvik_core/software_version.h>

#include <cstring>

namespace Firmware {
namespace ImageInfoV2 {

Header::Header()
    : m_magic1(0)
    , m_magic2(0)
    , m_imageInfoVersion(0)
    , m_reserved1(0)
    , m_product(static_cast<std::uint32_t>(Product::Any))
    , m_softwareVersion(0)
    , m_productSpecificCount(0)
    , m_reserved4(0)
    , m_crc(0)
{
}

Header::Header(Product product, SoftwareVersion const& version, PlacementInfo const& sectionListPlacement,
               std::uint32_t productSpecificCount, std::uint8_t const* productSpecificFields,
               EncryptionInfo const& sectionListEncryption)
    : Header()
{
    m_magic1 = Magic1;
    m_magic2 = Magic2;
    m_imageInfoVersion = CurrentImageInfoVersion;
    setProduct(product);
    setSoftwareVersion(version);
    setProductSpecificFields(productSpecificCount, productSpecificFields);
    m_sectionListPlacement = sectionListPlacement;
    m_sectionListEncryption = sectionListEncryption;
}

void Header::setSoftwareVersion(SoftwareVersion const& version)
{
    m_softwareVersion = (std::uint32_t(version.majorVersion()) << 24) | (std::uint32_t(version.minorVersion()) << 16)
        | (std::uint32_t(version.patchVersion()) << 8) | version.buildByte();
}

void Header::getSoftwareVersion(SoftwareVersion& version) const
{
    std::uint32_t const v = m_softwareVersion.value();
    version = SoftwareVersion(std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v));
}

void Header::setProductSpecificFields(std::uint32_t count, std::uint8_t const* bytes)
{
    m_productSpecificCount = count;
    if (count != 0 && bytes)
        std::memcpy(m_productSpecificFields, bytes, ProductSpecificFieldsSize);
    else
        std::memset(m_productSpecificFields, 0, ProductSpecificFieldsSize);
}

std::uint32_t Header::getProductSpecificFields(std::uint32_t& count, std::uint8_t* bytes) const
{
    count = m_productSpecificCount.value();
    if (count != 0 && bytes)
        std::memcpy(bytes, m_productSpecificFields, ProductSpecificFieldsSize);
    return count;
}

std::uint32_t Header::computeCrc() const
{
    return Crc32b::generate(this, CrcCoveredSize, 0);
}

void Header::setCrc()
{
    m_crc = computeCrc();
}

bool Header::verifyCrc() const
{
    return computeCrc() == m_crc.value();
}

} // namespace ImageInfoV2
} // namespace Firmware
