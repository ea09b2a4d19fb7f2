/*
 * Settles on the one platform definition with which the remote application's database is
 * initialised, or returns nothing when there is none. With a processor connected the caller's
 * definition is passed on and the database is never read. Otherwise a numeric platform code is
 * found first, checked against the accepted platforms, and only then handed to the caller's
 * factory.
 */
#include "remote_database_init_properties.h"

#include <halcyte_objects/data_model/new_project_data.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/project/legacy_project_properties.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/video/test_pattern_properties.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

namespace {

// Older projects keep their settings in one record at array 0, object 6.
constexpr unsigned int remoteInitLegacyPropertiesObject = 6;

} // namespace

unsigned int storedProjectPlatformCode()
{
    Archive::ConstObjectPtr<ProjectProperties> const properties(Archive::get(Halcyte::projectPropertiesTag));
    if (!properties) {
        Archive::ConstObjectPtr<LegacyProjectProperties> const legacy(
            Archive::get(Halcyte::MISC_ARRAY_ID, remoteInitLegacyPropertiesObject, Archive::CurrentDatabase));
        return legacy ? legacy->platform : ProjectProperties::noPlatform;
    }
    // Once this record exists the legacy one is not consulted, even when the platform here is
    // unset.
    if (properties->platform != ProjectProperties::noPlatform)
        return properties->platform;
    Archive::ConstObjectPtr<TestPatternProperties> const testPattern(Archive::get(Halcyte::testPatternPropertiesTag));
    // Going through quint8 keeps the code within 0 to 255 whatever the field's own type is.
    return testPattern ? quint8(testPattern->platform) : ProjectProperties::noPlatform;
}

std::optional<DatabaseInitProperties> remoteDatabaseInitProperties(
    bool connected, bool hasConfiguration, std::shared_ptr<PlatformDefinition const> const& currentDefinition,
    bool newProject, NewProjectData const* data,
    std::function<std::shared_ptr<PlatformDefinition>(Platform)> const& makeDefinition)
{
    if (connected) {
        if (!hasConfiguration || !currentDefinition)
            return std::nullopt;
        return DatabaseInitProperties{false, false, currentDefinition};
    }
    unsigned int code = ProjectProperties::noPlatform;
    if (newProject) {
        if (!data)
            return std::nullopt;
        code = data->platform;
    } else {
        code = storedProjectPlatformCode();
    }
    // The code may come straight from storage, so it is matched against known enumerators before
    // the cast to Platform.
    switch (code) {
    case unsigned(Platform::W6):
    case unsigned(Platform::Q7):
    case unsigned(Platform::J4):
    case unsigned(Platform::KV70):
    case unsigned(Platform::X9):
        break;
    default:
        return std::nullopt;
    }
    // Calling an empty std::function would throw, so an empty factory counts as one that makes
    // nothing.
    std::shared_ptr<PlatformDefinition> made = makeDefinition ? makeDefinition(Platform(code)) : nullptr;
    if (!made)
        return std::nullopt;
    return DatabaseInitProperties{true, true, std::move(made)};
}
