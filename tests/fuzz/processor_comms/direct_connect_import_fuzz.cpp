// Direct-connect exchange files as the page imports them (see
// feedDirectConnectImport).

#include "fuzz_feeders.h"

#include <cstddef>
#include <cstdint>

// Qt 5.15's JSON reader loses what it read of an object that names one key
// twice (a plain Qt program leaks the same few hundred bytes on such a
// document). The import refuses those documents before the reader sees
// them, but any spelling of a key on which the two still disagree would end
// a campaign on Qt's leak rather than ours: it is named by the reader's own
// frame. Only a full unwind at each allocation reaches that frame through
// Qt's library, which keeps no frame pointers (it halves the campaign's
// speed), and only within the deepest stack kept, 255 frames: an object
// nested deeper than that is left to the refusal.
extern "C" char const* __lsan_default_suppressions()
{
    return "leak:QJsonDocument::fromJson\n";
}
extern "C" char const* __asan_default_options()
{
    return "fast_unwind_on_malloc=0:malloc_context_size=255";
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (!feedDirectConnectImport(data, size))
        __builtin_trap();
    return 0;
}
