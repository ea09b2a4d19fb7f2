/*
 * Swaps link targets between a map of edits and the stored fixtures; the two public functions
 * differ only in how their map is keyed.
 */
#include <commands/links/fixture_link_edits.h>

#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>

namespace HalcyteOperations {

namespace {

// Links the fixture's output to the target and returns the previous target.
quint32 exchangeLinkOfFixtureLinkEdits(quint32 fixtureId, quint8 port, quint32 targetId)
{
    Archive::ObjectPtr<Fixture> const fixture = detail::modify<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId);
    // The old target has to be read before setNextId replaces it.
    quint32 const previous = fixture->nextId(port);
    fixture->setNextId(targetId, port);
    return previous;
}

} // namespace

void swapFixtureLinks(FixtureLinkEdits& edits)
{
    // The binding is a reference, so the assignment changes the map: with 7 stored and 9 in the
    // edit, the fixture gets 9 and the map keeps 7.
    for (auto& [link, targetId] : edits)
        targetId = exchangeLinkOfFixtureLinkEdits(link.first, link.second, targetId);
}

void swapFixtureOutputs(FixtureOutputEdits& edits)
{
    for (auto& [fixtureId, output] : edits)
        output.second = exchangeLinkOfFixtureLinkEdits(fixtureId, output.first, output.second);
}

} // namespace HalcyteOperations
