#pragma once

#include "abstract_verification_calculator.h"

#include <QCryptographicHash>

#include <cstdint>

namespace Firmware {
namespace ImageInfoV2 {

// Verification data of type Sha256: the 32-byte SHA-256 digest of the data.
class Sha256VerificationCalculator : public AbstractVerificationCalculator
{
public:
    Sha256VerificationCalculator();

    std::uint32_t getResultLen(std::uint32_t dataLen) const override;
    VerificationType getType() const override;
    void init() override;
    void generate(void const* data, std::uint32_t len) override;
    void getResult(ByteVector& bytes) const override;

private:
    QCryptographicHash m_hash;
};

} // namespace ImageInfoV2
} // namespace Firmware
