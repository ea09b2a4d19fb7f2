/*
 * Walks the cached-profile array of the current database and collects a handle to each profile in
 * it.
 */
#include "cached_profiles.h"

#include <archive/archive_error.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/solvenor/cached_profile.h>

namespace Solvenor {

std::vector<Archive::ConstObjectPtr<CachedProfile>> cachedProfilesOfCurrentDatabase()
{
    std::vector<Archive::ConstObjectPtr<CachedProfile>> profiles;
    if (Archive::getCurrentDatabase() == 0xFFFFFFFFu)
        return profiles;
    try {
        auto iterator = Archive::TypedObjectIterator<CachedProfile>(
            Archive::getIterator(Halcyte::SOLVENOR_PROFILES_ARRAY_ID, Archive::CurrentDatabase));
        while (iterator.next()) {
            Archive::ConstObjectPtr<CachedProfile> const profile(iterator.current());
            // Empty handles are left out, so callers may use each returned profile without a null
            // test.
            if (profile)
                profiles.push_back(profile);
        }
    } catch (Archive::archive_exception const&) {
        // A database without the array holds no profiles.
    }
    // The list is declared outside the try block, so profiles gathered before an exception are
    // still returned.
    return profiles;
}

} // namespace Solvenor
