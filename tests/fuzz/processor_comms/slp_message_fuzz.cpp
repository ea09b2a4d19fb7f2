// One SLP datagram, as a responder or user agent receives it (see feedSlpMessage).

#include "fuzz_feeders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (!feedSlpMessage(data, size))
        __builtin_trap();
    return 0;
}
