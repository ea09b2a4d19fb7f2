// The records of fixtures, links and groups on the system clipboard (see
// feedClipboardRecords).

#include "fuzz_feeders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (!feedClipboardRecords(data, size))
        __builtin_trap();
    return 0;
}
