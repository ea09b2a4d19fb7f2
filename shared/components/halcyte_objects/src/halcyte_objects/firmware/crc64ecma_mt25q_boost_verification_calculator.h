#pragma once

#include "abstract_verification_calculator.h"

#include <boost/crc.hpp>

#include <cstdint>

namespace Firmware {
namespace ImageInfoV2 {

// Verification data of type Crc64EcmaMt25: the CRC-64 with the ECMA-182
// polynomial, initial value 0, reflected input, unreflected output and no
// final XOR; 8 bytes little-endian.
class Crc64ecmaMt25qBoostVerificationCalculator : public AbstractVerificationCalculator
{
public:
    std::uint32_t getResultLen(std::uint32_t dataLen) const override;
    VerificationType getType() const override;
    void init() override;
    void generate(void const* data, std::uint32_t len) override;
    void getResult(ByteVector& bytes) const override;

private:
    boost::crc_optimal<64, 0x42F0E1EBA9EA3693, 0, 0, true, false> m_crc;
};

} // namespace ImageInfoV2
} // namespace Firmware
