#pragma once

#include <archive/object_ptr.h>
#include <halcyte_objects/solvenor/cached_profile.h>

#include <vector>

namespace Solvenor {

// The profiles of the cached-profile array of the current database, in the
// array's order; none when no database is current.
std::vector<Archive::ConstObjectPtr<CachedProfile>> cachedProfilesOfCurrentDatabase();

} // namespace Solvenor
