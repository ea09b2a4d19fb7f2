#pragma once

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

// The canvas tools' look-ups of fixtures and templates in the current
// database, and the angle constant their geometry shares.
namespace CanvasArchiveLookup {

// Single precision, as the array geometry has always turned by it.
constexpr double pi = 3.1415927410125732;

inline Archive::ConstObjectPtr<Fixture> fixture(unsigned int fixtureId)
{
    return Archive::ConstObjectPtr<Fixture>(Archive::get(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::CurrentDatabase));
}

inline Archive::ConstObjectPtr<FixtureTemplate> fixtureTemplate(unsigned int templateId)
{
    return Archive::ConstObjectPtr<FixtureTemplate>(
        Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId, Archive::CurrentDatabase));
}

} // namespace CanvasArchiveLookup
