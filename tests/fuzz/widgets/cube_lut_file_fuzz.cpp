// ".cube" LUT files as the 3D LUT stage loads them (see feedCubeLutFile).

#include "fuzz_feeders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (!feedCubeLutFile(data, size))
        __builtin_trap();
    return 0;
}
