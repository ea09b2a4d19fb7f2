/*
 * Moves fixtures between layers by swapping layer ids with a map. The constructor only stores the
 * request; prepare must run before the first edit, because it compares the fixtures with the
 * target layer and fills the map that redo and undo exchange.
 */
#include <commands/links/send_fixtures_to_layer_command.h>

#include <commands/operations/group_operations.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>

#include <QObject>

SendFixturesToLayerCommand::SendFixturesToLayerCommand(bitvector const& fixtureIds, quint32 layerId,
                                                       QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Send Fixtures To Layer"); }, parent)
    , m_layerId(layerId)
    , m_requestedIds(fixtureIds)
{
}

bool SendFixturesToLayerCommand::prepare()
{
    HalcyteOperations::detail::forEachId(m_requestedIds, [&](unsigned int fixtureId) {
        Archive::ConstObjectPtr<Fixture> const fixture =
            HalcyteOperations::detail::read<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId);
        // Missing fixtures and those already on the layer get no entry, so undo does not touch
        // them.
        if (fixture && fixture->layerId() != m_layerId)
            m_fixtureLayers.emplace(fixtureId, m_layerId);
    });
    // The request is used up here; a further prepare adds nothing and answers from the map.
    m_requestedIds.clear();
    return !m_fixtureLayers.empty();
}

void SendFixturesToLayerCommand::doArchiveEdit()
{
    archiveEdit();
}

void SendFixturesToLayerCommand::undoArchiveEdit()
{
    archiveEdit();
}

void SendFixturesToLayerCommand::archiveEdit()
{
    HalcyteOperations::reassignFixtureLayers(m_fixtureLayers);
}
