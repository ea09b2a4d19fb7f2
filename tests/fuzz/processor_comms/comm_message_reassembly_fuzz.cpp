// Replication fragments from a processor, joined by the conduit (see feedCommMessageFragments).

#include "fuzz_feeders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (!feedCommMessageFragments(data, size))
        __builtin_trap();
    return 0;
}
