// Folder archives of every format, extracted into an empty folder (see feedFolderArchive).

#include "fuzz_feeders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (!feedFolderArchive(data, size))
        __builtin_trap();
    return 0;
}
