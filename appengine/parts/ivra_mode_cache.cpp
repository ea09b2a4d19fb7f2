/*
 * Holds one unowned pointer; setInstance replaces it without deleting the previous cache.
 */
#include "ivra_mode_cache.h"

namespace {
IvraModeCache* ivraModeCacheInstance = nullptr;
} // namespace

IvraModeCache* IvraModeCache::get()
{
    return ivraModeCacheInstance;
}

void IvraModeCache::setInstance(IvraModeCache* cache)
{
    ivraModeCacheInstance = cache;
}
