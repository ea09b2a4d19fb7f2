#pragma once

#include "abstract_verification_calculator.h"

#include <cstdint>

namespace Firmware {
namespace ImageInfoV2 {

// Verification data of type Crc32b: the CRC-32 (ISO-HDLC) of the data,
// 4 bytes little-endian.
class Crc32bVerificationCalculator : public AbstractVerificationCalculator
{
public:
    std::uint32_t getResultLen(std::uint32_t dataLen) const override;
    VerificationType getType() const override;
    void init() override;
    void generate(void const* data, std::uint32_t len) override;
    void getResult(ByteVector& bytes) const override;

private:
    std::uint32_t m_value = 0;
};

} // namespace ImageInfoV2
} // namespace Firmware
