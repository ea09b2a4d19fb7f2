// What a processor sends, through the packet reader (see feedProcessorPackets).

#include "fuzz_feeders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (!feedProcessorPackets(data, size))
        __builtin_trap();
    return 0;
}
