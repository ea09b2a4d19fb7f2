#include "sha256_verification_calculator.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Firmware {
namespace ImageInfoV2 {

namespace {

constexpr std::uint32_t kDigestLength = 32;

// The library fails only when out of memory or misbuilt; neither leaves a
// digest worth returning.
void require(int result)
{
    if (result != 1)
        throw std::runtime_error("SHA-256 computation failed");
}

} // namespace

void Sha256VerificationCalculator::ContextDeleter::operator()(evp_md_ctx_st* context) const
{
    EVP_MD_CTX_free(context);
}

Sha256VerificationCalculator::Sha256VerificationCalculator()
    : m_context(EVP_MD_CTX_new())
{
    if (!m_context)
        throw std::bad_alloc();
    init();
}

Sha256VerificationCalculator::~Sha256VerificationCalculator() = default;

std::uint32_t Sha256VerificationCalculator::getResultLen(std::uint32_t) const
{
    return kDigestLength;
}

VerificationType Sha256VerificationCalculator::getType() const
{
    return VerificationType::Sha256;
}

void Sha256VerificationCalculator::init()
{
    require(EVP_DigestInit_ex(m_context.get(), EVP_sha256(), nullptr));
}

void Sha256VerificationCalculator::generate(void const* data, std::uint32_t len)
{
    if (len > 0)
        require(EVP_DigestUpdate(m_context.get(), data, len));
}

void Sha256VerificationCalculator::getResult(ByteVector& bytes) const
{
    // Finishing consumes a context: finish a copy, so that more data may
    // still follow and the result can be taken again.
    std::unique_ptr<evp_md_ctx_st, ContextDeleter> copy(EVP_MD_CTX_new());
    if (!copy)
        throw std::bad_alloc();
    require(EVP_MD_CTX_copy_ex(copy.get(), m_context.get()));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    require(EVP_DigestFinal_ex(copy.get(), digest, &length));
    bytes.assign(digest, digest + length);
}

} // namespace ImageInfoV2
} // namespace Firmware
