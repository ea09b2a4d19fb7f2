/*
 * Looks a fixture up in the current database and reduces every failure to an empty result.
 */
#include "fixture_group.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>

std::optional<quint32> fixtureGroup(quint32 fixtureNumber)
{
    Archive::ConstObjectPtr<Fixture> fixture;
    try {
        fixture = Archive::get(Halcyte::FIXTURE_ARRAY_ID, fixtureNumber, Archive::CurrentDatabase);
    } catch (Archive::archive_exception const&) {
        // Without a database there is no fixture to resolve.
        return std::nullopt;
    }
    // The pointer is tested first because a missing fixture must not be dereferenced; the noGroup
    // marker never reaches callers as a number.
    if (!fixture || fixture->groupId() == Fixture::noGroup)
        return std::nullopt;
    return fixture->groupId();
}
