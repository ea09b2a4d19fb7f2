// Status archive names proposed by the processor (see feedStatusArchiveName).

#include "fuzz_feeders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (!feedStatusArchiveName(data, size))
        __builtin_trap();
    return 0;
}
