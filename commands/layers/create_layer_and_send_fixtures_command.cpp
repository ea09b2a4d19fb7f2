/*
 * Creates a layer and moves the given fixtures onto it in the same edit. The base class handles
 * the layer, while a map from fixture id to target layer is exchanged with the fixtures on each
 * run.
 */
#include <commands/layers/create_layer_and_send_fixtures_command.h>

#include <commands/operations/group_operations.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>

CreateLayerAndSendFixturesCommand::CreateLayerAndSendFixturesCommand(bitvector const& fixtureIds)
    : m_fixtures(fixtureIds)
{
}

CreateLayerAndSendFixturesCommand::~CreateLayerAndSendFixturesCommand() = default;

bool CreateLayerAndSendFixturesCommand::prepare()
{
    if (!CreateLayerCommand::prepare())
        return false;
    return m_fixtures.any();
}

void CreateLayerAndSendFixturesCommand::doArchiveEdit()
{
    using namespace HalcyteOperations::detail;
    bool const firstRun = !layerCreated();
    CreateLayerCommand::doArchiveEdit();
    if (firstRun) {
        // Made again by a first run tried anew after a failure.
        m_fixtureLayers.clear();
        forEachId(m_fixtures, [&](unsigned int fixtureId) {
            // With new layer 5, fixture 7 on layer 2 is entered as 7 to 5; after the run the map
            // says 7 to 2, ready for undo.
            if (readInContext<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId))
                m_fixtureLayers.emplace(fixtureId, layerId());
        });
    }
    HalcyteOperations::reassignFixtureLayers(m_fixtureLayers);
}

void CreateLayerAndSendFixturesCommand::undoArchiveEdit()
{
    // The fixtures go back first, so that none still refers to the new layer when the base class
    // removes it.
    if (layerCreated())
        HalcyteOperations::reassignFixtureLayers(m_fixtureLayers);
    CreateLayerCommand::undoArchiveEdit();
}
