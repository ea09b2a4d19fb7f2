// What a camera sends to the camera-control client (see feedCameraMessages).

#include "fuzz_feeders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (!feedCameraMessages(data, size))
        __builtin_trap();
    return 0;
}
