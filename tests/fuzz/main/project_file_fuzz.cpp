// Project files expanded into a working folder (see feedProjectFile).

#include "fuzz_feeders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (!feedProjectFile(data, size))
        __builtin_trap();
    return 0;
}
