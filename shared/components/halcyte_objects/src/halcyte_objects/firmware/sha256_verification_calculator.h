#pragma once

#include "abstract_verification_calculator.h"

#include <cstdint>
#include <memory>

struct evp_md_ctx_st;

namespace Firmware {
namespace ImageInfoV2 {

// Verification data of type Sha256: the 32-byte SHA-256 digest of the data.
// Hashes through the crypto library, which uses the CPU's SHA instructions
// where there are any.
class Sha256VerificationCalculator : public AbstractVerificationCalculator
{
public:
    Sha256VerificationCalculator();
    ~Sha256VerificationCalculator() override;

    Sha256VerificationCalculator(Sha256VerificationCalculator const&) = delete;
    Sha256VerificationCalculator& operator=(Sha256VerificationCalculator const&) = delete;

    std::uint32_t getResultLen(std::uint32_t dataLen) const override;
    VerificationType getType() const override;
    void init() override;
    void generate(void const* data, std::uint32_t len) override;
    void getResult(ByteVector& bytes) const override;

private:
    struct ContextDeleter {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, ContextDeleter> m_context;
};

} // namespace ImageInfoV2
} // namespace Firmware
