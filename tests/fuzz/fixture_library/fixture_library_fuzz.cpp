// Drag payloads of the pack headers view and the pack order and preference
// documents (see feedFixtureLibraryInput).

#include "fuzz_feeders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (!feedFixtureLibraryInput(data, size))
        __builtin_trap();
    return 0;
}
