/*
 * Gives fixtures a new lowest z value and can take it back. The constructor does the choosing: it
 * fills m_zValues and lowers the shared minFixtureZValue, so prepare only has to look at the map.
 * Each run then swaps the map with the stored values.
 */
#include <commands/links/send_fixtures_to_back_command.h>

#include <commands/operations/fixture_z_values.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>

#include <QObject>

SendFixturesToBackCommand::SendFixturesToBackCommand(bitvector const& fixtureIds, QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Send Fixtures To Back"); }, parent)
{
    // All the fixtures share this one value: with a lowest z of -3 they all get -4.
    qint32 const back = minFixtureZValue - 1;
    HalcyteOperations::detail::forEachId(fixtureIds, [&](unsigned int fixtureId) {
        Archive::ConstObjectPtr<Fixture> const fixture =
            HalcyteOperations::detail::read<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId);
        // Ids without a fixture are skipped here, as is a fixture that already has the value.
        if (fixture && fixture->zValue() != back)
            m_zValues.emplace(fixtureId, back);
    });
    // A command that changes nothing leaves the shared minimum alone.
    if (!m_zValues.empty())
        minFixtureZValue = back;
}

bool SendFixturesToBackCommand::prepare()
{
    return !m_zValues.empty();
}

void SendFixturesToBackCommand::doArchiveEdit()
{
    archiveEdit();
}

void SendFixturesToBackCommand::undoArchiveEdit()
{
    archiveEdit();
}

void SendFixturesToBackCommand::archiveEdit()
{
    for (auto& [fixtureId, zValue] : m_zValues) {
        Archive::ObjectPtr<Fixture> const fixture =
            HalcyteOperations::detail::modify<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId);
        qint32 const previous = fixture->zValue();
        fixture->setZValue(zValue);
        zValue = previous;
    }
}
