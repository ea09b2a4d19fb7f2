// Fixtures and groups payloads of the system clipboard (see
// feedClipboardPayload).

#include "fuzz_feeders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (!feedClipboardPayload(data, size))
        __builtin_trap();
    return 0;
}
