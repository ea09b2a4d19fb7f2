// Attribute-list text, as discovery and the attributes packet carry it (see feedSlpAttributeText).

#include "fuzz_feeders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (!feedSlpAttributeText(data, size))
        __builtin_trap();
    return 0;
}
