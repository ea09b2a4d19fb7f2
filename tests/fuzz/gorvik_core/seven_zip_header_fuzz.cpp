// The 7-Zip header check before the archive library (see feedSevenZipHeader).

#include "fuzz_feeders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (!feedSevenZipHeader(data, size))
        __builtin_trap();
    return 0;
}
