/*
 * Fetches the crash record's shared block by name and casts it to SharedInfo.
 */
#include "shared_info.h"

#include <gorvik_core/crash_memory_interface.h>

static_assert(sizeof(SharedInfo) == SharedInfo::Size, "the block is exactly the record");

SharedInfo* SharedInfo::get()
{
    return static_cast<SharedInfo*>(CrashMemoryInterface::get(Size, "TrnflnbCOArj"));
}
