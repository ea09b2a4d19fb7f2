/*
 * Fills the inherited address map entirely in the constructor, from the project as it stands then,
 * with 0 for each fixture to release. Selecting a root node widens the map to the chains behind
 * its ports.
 */
#include <commands/association/disassociate_fixtures_command.h>

#include <commands/operations/operation_access_p.h>
#include <commands/association/sub_fixture_chains.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>

#include <QObject>

DisassociateFixturesCommand::DisassociateFixturesCommand(bitvector const& fixtureIds, QUndoCommand* parent)
    : AbstractSetFixtureAssociationCommand([] { return QObject::tr("Disassociate Fixtures"); }, parent)
{
    using namespace HalcyteOperations::detail;
    forEachId(fixtureIds, [&](unsigned int fixtureId) {
        Archive::ConstObjectPtr<Fixture> const fixture = read<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId);
        // A root node whose own address is 0 is skipped together with its chain.
        if (!fixture || fixture->address() == 0)
            return;
        m_nodeAddresses[fixtureId] = 0;
        Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate =
            read<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture->templateId());
        if (!fixtureTemplate || fixtureTemplate->fixtureClass() != FixtureClass::RootNode)
            return;
        HalcyteOperations::forEachFixtureBehindRootNode(*fixture, *fixtureTemplate, [&](Fixture const& subFixture) {
            // Keying by id merges a fixture that is both selected and chained: ids 5 and 7, with 7
            // behind root 5, give two entries.
            if (subFixture.address() != 0)
                m_nodeAddresses[subFixture.getObjectId()] = 0;
        });
    });
}
