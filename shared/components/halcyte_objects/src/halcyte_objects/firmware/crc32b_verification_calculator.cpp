#include "crc32b_verification_calculator.h"

#include <gorvik_core/crc32b.h>

#include <boost/endian/conversion.hpp>

namespace Firmware {
namespace ImageInfoV2 {

std::uint32_t Crc32bVerificationCalculator::getResultLen(std::uint32_t) const
{
    return 4;
}

VerificationType Crc32bVerificationCalculator::getType() const
{
    return VerificationType::Crc32b;
}

void Crc32bVerificationCalculator::init()
{
    m_value = 0;
}

void Crc32bVerificationCalculator::generate(void const* data, std::uint32_t len)
{
    m_value = Crc32b::generate(data, len, m_value);
}

void Crc32bVerificationCalculator::getResult(ByteVector& bytes) const
{
    bytes.resize(4);
    boost::endian::store_little_u32(bytes.data(), m_value);
}

} // namespace ImageInfoV2
} // namespace Firmware
