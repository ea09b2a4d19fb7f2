// Direct-connect exchange files as the page imports them (see
// feedDirectConnectImport).

#include "fuzz_feeders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (!feedDirectConnectImport(data, size))
        __builtin_trap();
    return 0;
}
