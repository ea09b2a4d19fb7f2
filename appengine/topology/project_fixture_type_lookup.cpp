/*
 * Looks up a fixture's template in the current project and hands back its key, class and port
 * count, or nothing when the template cannot be found.
 */
#include "project_fixture_type_lookup.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/base_fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>

#include <archive/archive_error.h>
#include <archive/archive_types.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

std::optional<FixtureTypeFacts> ProjectFixtureTypeLookup::typeFacts(BaseFixture const& fixture) const
{
    // Declared outside the try block, so the catch covers only the array access and not the
    // reading of the template's fields further down.
    Archive::ConstObjectPtr<FixtureTemplate> found;
    try {
        found = Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture.templateId(), Archive::CurrentDatabase);
    } catch (Archive::archive_exception const&) {
        // A template id beyond the array: the same as a missing template.
        return std::nullopt;
    }
    if (!found)
        return std::nullopt;
    return FixtureTypeFacts{found->key(), found->fixtureClass(), found->portCount()};
}
