#include "session_class_registry.h"

#include <fixture_library/fix_template_cache_entry.h>
#include <fixture_library/fixture_pack_info.h>

#include <gorvik_core/io/tag_registry.h>

#include <QString>

namespace {

struct Row {
    unsigned int tag;
    char const* name;
    // Null for the stored records: they give the registry their factories
    // themselves, made as stored objects.
    RegData::Factory factory;
};

// A file-format and message constant like the project's tags: the tags from
// 1000 are the session range, 1003 to 1012 unused. The nested classes are
// registered under the name of their enclosing scope.
constexpr Row sessionClasses[] = {
    {1000, "SessionFixtureLibraryData", nullptr},
    {1001, "FixtureLibraryData", &createFixtureLibraryData_FixturePackInfo},
    {1002, "SessionNotificationEventData", nullptr},
    {1013, "FixtureLibraryDetail", &createFixtureLibraryDetail_FlatFixtureMiEntry},
    {1014, "FixtureTemplateCache", &createFixtureTemplateCache_FixTemplateCacheEntry},
    {1015, "ManufacturersCache", &createManufacturersCache},
    {1016, "SessionNotificationsSettings", nullptr},
};

struct SessionClassRegistration {
    SessionClassRegistration() { registerSessionClasses(); }
};

SessionClassRegistration const s_sessionClassRegistryRegistration;

} // namespace

void* createFixtureLibraryDetail_FlatFixtureMiEntry()
{
    return new FixtureLibraryDetail::FlatFixtureMiEntry;
}

void* createManufacturersCache()
{
    return new ManufacturersCache;
}

void registerSessionClasses()
{
    for (Row const& row : sessionClasses)
        TagRegistrar(row.tag, QString::fromLatin1(row.name), row.factory);
}
