/*
 * Deletes layers together with the fixtures on them, as one undoable edit. The constructors settle
 * which fixtures are affected, prepare asks for confirmation if there are some, and the edit
 * removes fixtures, then layers, and updates the canvas. Undo restores in the opposite order from
 * the records the edit left. Removal events go out around the edit, not within it.
 */
#include <commands/layers/delete_layers_command.h>

#include <commands/operations/canvas_geometry_operations.h>
#include <commands/operations/fixture_removal_operations.h>
#include <commands/object_removed_event.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>

#include <archive/object_bitvector_map.h>

#include <QCoreApplication>
#include <QObject>
#include <QVariant>

#include <utility>

namespace {

// The capacities of the layer and fixture arrays.
constexpr unsigned long deleteLayersLayerBits = 999;
constexpr unsigned long deleteLayersFixtureBits = 2200;

} // namespace

DeleteLayersCommand::DeleteLayersCommand(unsigned int layerId, std::function<bool()> confirm)
    : ArchiveCommand([] { return QObject::tr("Delete Layer"); })
    , m_layerIds(deleteLayersLayerBits)
    , m_fixtureIds(deleteLayersFixtureBits)
    , m_confirm(std::move(confirm))
{
    Gorvik::safeBitvectorSet(m_layerIds, layerId, true);
    cacheFixtures();
}

DeleteLayersCommand::DeleteLayersCommand(bitvector const& layerIds, std::function<bool()> confirm)
    : ArchiveCommand([] { return QObject::tr("Delete Layers"); })
    , m_layerIds(layerIds)
    , m_fixtureIds(deleteLayersFixtureBits)
    , m_confirm(std::move(confirm))
{
    // Must come after the layer ids are set, since the search tests each fixture's layer against
    // them.
    cacheFixtures();
}

DeleteLayersCommand::~DeleteLayersCommand() = default;

// Walks all fixtures of the current database once and marks those whose layer is to go. The set is
// not renewed later, so a fixture put on the layer after construction is not in it.
void DeleteLayersCommand::cacheFixtures()
{
    Archive::TypedObjectIterator<Fixture> it = Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase);
    while (it.next()) {
        if (Gorvik::safeBitvectorTest(m_layerIds, it->layerId()))
            Gorvik::safeBitvectorSet(m_fixtureIds, it->getObjectId(), true);
    }
}

bool DeleteLayersCommand::prepare()
{
    using namespace HalcyteOperations::detail;
    bool anyLayer = false;
    // One layer that still exists is enough; ids without a layer are skipped in the edit.
    forEachId(m_layerIds, [&](unsigned int id) { anyLayer = anyLayer || bool(read<Layer>(Halcyte::LAYER_ARRAY_ID, id)); });
    if (!anyLayer)
        return false;
    // Empty layers go without a question, so confirm is called only when fixtures would be lost
    // too. It must then hold a callable, as calling an empty std::function throws.
    if (m_fixtureIds.none())
        return true;
    return m_confirm();
}

void DeleteLayersCommand::aboutToCreateContext()
{
    // State 1 means that the command is applied and the coming run is an undo, which removes
    // nothing.
    if (state() == 1 || !QCoreApplication::instance())
        return;
    ObjectRemovedEvent event(Halcyte::LAYER_ARRAY_ID, m_layerIds);
    // Sent before the edit, with the fixture ids as well, while layers and fixtures are still in
    // the project.
    event.setPayload(QVariant::fromValue(Archive::ObjectBitvectorMap{{Halcyte::FIXTURE_ARRAY_ID, m_fixtureIds}}));
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}

void DeleteLayersCommand::doArchiveEdit()
{
    using namespace HalcyteOperations::detail;
    // Fixtures go before their layers, so that none is left referring to a removed layer. Their
    // undo record is what restoreFixtures reads later.
    HalcyteOperations::removeFixtures(m_fixtureIds, m_fixtureUndo);
    // Starts the list anew, so that it holds just the layers this run takes out.
    m_removedLayers.clear();
    forEachId(m_layerIds, [&](unsigned int id) {
        Archive::ConstObjectPtr<Layer> const layer = readInContext<Layer>(Halcyte::LAYER_ARRAY_ID, id);
        if (!layer)
            return;
        m_removedLayers.push_back(layer);
        Archive::removeObject(Halcyte::LAYER_ARRAY_ID, Archive::ConstObjectPtr<Archive::ObjectBase>(layer),
                              Archive::CurrentDatabase);
    });
    // Only the first run works out the pixel pitch; a redo passes on the canvas record that the
    // earlier runs left.
    if (state() == 0)
        HalcyteOperations::getMinimumCanvasPixelPitch(m_canvasUndo);
    HalcyteOperations::updateCanvasProperties(m_canvasUndo);
}

void DeleteLayersCommand::undoArchiveEdit()
{
    // Layers come back first, so that the layer of each restored fixture exists again.
    for (Archive::ConstObjectPtr<Layer> const& layer : m_removedLayers)
        Archive::restoreObject(Halcyte::LAYER_ARRAY_ID, Archive::ConstObjectPtr<Archive::ObjectBase>(layer),
                               Archive::CurrentDatabase);
    m_removedLayers.clear();
    HalcyteOperations::restoreFixtures(m_fixtureUndo);
    HalcyteOperations::updateCanvasProperties(m_canvasUndo);
}

void DeleteLayersCommand::contextCommitted()
{
    // Only the first run sends this second event, after the commit and without the fixture ids.
    if (state() != 0 || !QCoreApplication::instance())
        return;
    ObjectRemovedEvent event(Halcyte::LAYER_ARRAY_ID, m_layerIds);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}
