#include "crc64ecma_mt25q_boost_verification_calculator.h"

#include <boost/endian/conversion.hpp>

namespace Firmware {
namespace ImageInfoV2 {

std::uint32_t Crc64ecmaMt25qBoostVerificationCalculator::getResultLen(std::uint32_t) const
{
    return 8;
}

VerificationType Crc64ecmaMt25qBoostVerificationCalculator::getType() const
{
    return VerificationType::Crc64EcmaMt25;
}

void Crc64ecmaMt25qBoostVerificationCalculator::init()
{
    m_crc.reset();
}

void Crc64ecmaMt25qBoostVerificationCalculator::generate(void const* data, std::uint32_t len)
{
    m_crc.process_bytes(data, len);
}

void Crc64ecmaMt25qBoostVerificationCalculator::getResult(ByteVector& bytes) const
{
    bytes.resize(8);
    boost::endian::store_little_u64(bytes.data(), m_crc.checksum());
}

} // namespace ImageInfoV2
} // namespace Firmware
