// The bounded reader of images from outside (see feedBoundedImage). Run with
// libFuzzer's resident limit near the reader's bound (256 MB of pixels), so
// that an input costing more than the bound is a finding, with
// AddressSanitizer's quarantine of freed memory kept small so that it does
// not pass for a cost. Its allocation limit lies above what a decoder
// reserves without touching: the icon reader reserves a buffer of the size
// an entry declares (a byte array, under 2 GiB) and reads the few bytes
// there are. Ran clean for 5 minutes from the seeds once the colour space a
// profile gives is made tellable as the reading process tells it (19
// December: 1,085,954 inputs, at most 215 MB resident) with
//   ASAN_OPTIONS=quarantine_size_mb=32 ... -rss_limit_mb=400 -malloc_limit_mb=2048

#include "fuzz_feeders.h"

// The feeder runs Qt's offscreen platform, whose start-up allocations stay.
#include <offscreen_leak_suppressions.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (!feedBoundedImage(data, size))
        __builtin_trap();
    return 0;
}
