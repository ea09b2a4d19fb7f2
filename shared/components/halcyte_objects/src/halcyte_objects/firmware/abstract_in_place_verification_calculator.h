#pragma once

#include "image_types.h"

#include <cstdint>

namespace Firmware {
namespace ImageInfoV2 {

// Verifies data already stored at a location without the data passing
// through this program, for example with a storage device's own checksum
// engine. Shared through shared pointers by parsers.
class AbstractInPlaceVerificationCalculator
{
public:
    virtual ~AbstractInPlaceVerificationCalculator() = default;

    // The length of the verification data it compares for data of dataLen bytes.
    virtual std::uint32_t getResultLen(std::uint32_t dataLen) const = 0;
    virtual VerificationType getType() const = 0;
    // Ok when the stored bytes match expected; LocationNotSupported or
    // AlignmentError when it cannot handle the request (other means are
    // then tried); any other code when the data is wrong.
    virtual RetCode validate(Location location, std::uint64_t offset, std::uint32_t len,
                             ByteVector const& expected) = 0;
};

} // namespace ImageInfoV2
} // namespace Firmware
