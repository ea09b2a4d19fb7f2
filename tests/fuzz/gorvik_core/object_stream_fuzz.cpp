// Object stream files, binary or text, read value by value (see feedObjectStreamFile).

#include "fuzz_feeders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (!feedObjectStreamFile(data, size))
        __builtin_trap();
    return 0;
}
