// Replication messages into a live database (see feedReplicationMessage).

#include "fuzz_feeders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (!feedReplicationMessage(data, size))
        __builtin_trap();
    return 0;
}
