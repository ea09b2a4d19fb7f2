#pragma once

#include "image_types.h"

#include <cstdint>

namespace Firmware {
namespace ImageInfoV2 {

// Computes the verification data of one verification type over bytes fed to
// it in pieces: init(), generate() any number of times, getResult(). Shared
// through shared pointers by builders and parsers; used by one thread at a
// time.
class AbstractVerificationCalculator
{
public:
    virtual ~AbstractVerificationCalculator() = default;

    // The length of the verification data produced for data of dataLen bytes.
    virtual std::uint32_t getResultLen(std::uint32_t dataLen) const = 0;
    virtual VerificationType getType() const = 0;
    virtual void init() = 0;
    virtual void generate(void const* data, std::uint32_t len) = 0;
    // Resizes bytes to the result length and stores the verification data.
    virtual void getResult(ByteVector& bytes) const = 0;
};

} // namespace ImageInfoV2
} // namespace Firmware
