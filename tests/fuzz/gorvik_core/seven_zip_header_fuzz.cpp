// The 7-Zip header check before the archive library (see feedSevenZipHeader).
// What the check accepts the library unpacks, reserving a data folder's
// LZMA or LZMA2 dictionary whole (up to 4 GiB) though it touches only what
// it unpacks, and AddressSanitizer's shadow an eighth of that. Run with
// libFuzzer's allocation limit above that reservation and its resident
// limit holding what a read really costs, so that a finding is a cost:
//   ASAN_OPTIONS=quarantine_size_mb=32 ... -rss_limit_mb=2048 -malloc_limit_mb=4100

#include "fuzz_feeders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (!feedSevenZipHeader(data, size))
        __builtin_trap();
    return 0;
}
