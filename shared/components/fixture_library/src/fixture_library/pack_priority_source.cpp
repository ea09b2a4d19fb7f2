/*
 * Holds one process-wide pointer to the source that ranks packs, read afresh on each call, so
 * installing another source takes effect at once. The pointer is neither owned nor locked.
 */
#include "pack_priority_source.h"

namespace {

PackPrioritySource const* s_installed = nullptr;

} // namespace

PackPrioritySource const* PackPrioritySource::installed()
{
    return s_installed;
}

void PackPrioritySource::install(PackPrioritySource const* source)
{
    s_installed = source;
}

// With no source installed, all packs get the same priority, so it cannot tell them apart.
unsigned int PackPrioritySource::priorityOf(FixturePackId const& id)
{
    return s_installed ? s_installed->getPackPriority(id) : notInOrder;
}
