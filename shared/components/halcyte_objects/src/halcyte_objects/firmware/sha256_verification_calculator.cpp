#include "sha256_verification_calculator.h"

#include <QByteArray>

#include <climits>

namespace Firmware {
namespace ImageInfoV2 {

Sha256VerificationCalculator::Sha256VerificationCalculator()
    : m_hash(QCryptographicHash::Sha256)
{
}

std::uint32_t Sha256VerificationCalculator::getResultLen(std::uint32_t) const
{
    return 32;
}

VerificationType Sha256VerificationCalculator::getType() const
{
    return VerificationType::Sha256;
}

void Sha256VerificationCalculator::init()
{
    m_hash.reset();
}

void Sha256VerificationCalculator::generate(void const* data, std::uint32_t len)
{
    // addData takes an int length.
    auto const* bytes = static_cast<char const*>(data);
    while (len > 0) {
        int const piece = len > std::uint32_t(INT_MAX) ? INT_MAX : int(len);
        m_hash.addData(bytes, piece);
        bytes += piece;
        len -= std::uint32_t(piece);
    }
}

void Sha256VerificationCalculator::getResult(ByteVector& bytes) const
{
    QByteArray const digest = m_hash.result();
    bytes.assign(digest.constBegin(), digest.constEnd());
}

} // namespace ImageInfoV2
} // namespace Firmware
