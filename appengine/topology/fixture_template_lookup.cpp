/*
 * Searches two sources in turn, the open project and then the library, and copies the facts out so
 * that the caller holds no pointer into either.
 */
#include "fixture_template_lookup.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <fixture_library/fixture_library.h>

#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

std::optional<FixtureTemplateFacts> lookUpFixtureTemplate(FixTemplateKey const& key, FixtureLibrary const* library)
{
    // With no database open there is no tracker to ask, so the search goes straight to the
    // library.
    if (Archive::getCurrentDatabase() != Archive::NoId) {
        Archive::ConstObjectPtr<FixtureUsageTracker> const tracker = Archive::get(Halcyte::fixtureUsageTag);
        if (tracker) {
            quint32 const id = tracker->getFixtureTemplateId(key);
            if (id != 0xFFFFFFFF) {
                Archive::ConstObjectPtr<FixtureTemplate> const stored =
                    Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, id, Archive::CurrentDatabase);
                // The id is only a hint: unless the template stored there carries the same key,
                // the library is asked instead.
                if (stored && stored->key() == key)
                    return FixtureTemplateFacts{stored->fixtureClass(), stored->portCount()};
            }
        }
    }
    if (library) {
        if (FixtureTemplate const* known = library->getFixtureTemplate(key))
            return FixtureTemplateFacts{known->fixtureClass(), known->portCount()};
    }
    return std::nullopt;
}
