/*
 * Copies fixtures immediately instead of through a command. It first counts what the copies would
 * need and asks whether the project has room, and only then opens an edit context, so a refusal
 * for lack of room touches nothing. The copies count only once the context is committed; an
 * archive exception becomes a translated error.
 */
#include "duplicate_fixtures.h"

#include "capacity_operations.h"
#include "fixture_copy_operations.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>

#include <archive/archive_error.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QObject>

#include <map>

boost::outcome_v2::result<bitvector, QString> duplicateFixtures(bitvector const& fixtureIds, unsigned int& anchorId)
{
    bitvector duplicates(Halcyte::FIXTURE_CAPACITY);
    unsigned long fixtures = 0;
    unsigned long rootNodes = 0;
    for (auto id = fixtureIds.find_first(); id != bitvector::npos; id = fixtureIds.find_next(id)) {
        Archive::ConstObjectPtr<Fixture> const fixture(
            Archive::get(Halcyte::FIXTURE_ARRAY_ID, unsigned(id), Archive::CurrentDatabase));
        // Ids that name no fixture take no room and are left out of both counts.
        if (!fixture)
            continue;
        Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate(
            Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture->templateId(), Archive::CurrentDatabase));
        // Root nodes are counted apart from other fixtures, as the capacity check takes two
        // numbers. A fixture whose template cannot be found counts as an ordinary one: of three
        // fixtures with one root node and one missing template, the counts are 2 and 1.
        if (fixtureTemplate && fixtureTemplate->fixtureClass() == FixtureClass::RootNode)
            ++rootNodes;
        else
            ++fixtures;
    }
    HalcyteOperations::Result const capacity = HalcyteOperations::hasCapacityForFixtures(fixtures, rootNodes);
    if (!capacity)
        return capacity.assume_error();
    // The copy operation may already have changed anchorId when a later step, such as the commit,
    // throws; the saved value lets the caller keep its original anchor.
    unsigned int const anchorBefore = anchorId;
    try {
        Archive::EditContext context(false, 0);
        // The qualified name reaches the operation, not this function again. It fills duplicates
        // with the new ids.
        HalcyteOperations::duplicateFixtures(fixtureIds, std::map<unsigned, unsigned>(), duplicates, anchorId);
        context.commit();
    } catch (Archive::archive_exception const&) {
        anchorId = anchorBefore;
        return QObject::tr("Failed to duplicate fixtures. An archive exception occurred.");
    }
    return duplicates;
}
