// Notification settings files (see feedNotificationsSettingsFile).

#include "fuzz_feeders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // False means a check on the result failed; the trap makes the fuzzer keep the input.
    if (!feedNotificationsSettingsFile(data, size))
        __builtin_trap();
    return 0;
}
