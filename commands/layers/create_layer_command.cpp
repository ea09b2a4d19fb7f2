/*
 * Adds a layer to the project, removes it on undo and restores the same object on redo. The edit
 * methods change the archive, while the hooks for the context's end settle what may count only
 * after a commit: the created flag, the next z value and the events. Until a commit has set the
 * created flag, a run starts afresh with a new layer.
 */
#include <commands/layers/create_layer_command.h>

#include <commands/operations/capacity_operations.h>
#include <commands/operations/fixture_z_values.h>
#include <commands/object_created_event.h>
#include <commands/object_removed_event.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/project_arrays.h>

#include <QCoreApplication>
#include <QObject>
#include <QString>

namespace {

constexpr int createLayerZStep = 100;

template <typename Event>
void sendCreateLayerEvent(Event& event)
{
    // Without an application object no event goes out. sendEvent delivers before it returns, so
    // the callers can keep the event on the stack.
    if (QCoreApplication* const application = QCoreApplication::instance())
        QCoreApplication::sendEvent(application, &event);
}

} // namespace

CreateLayerCommand::CreateLayerCommand()
    : ArchiveCommand([] { return QObject::tr("Layer"); })
{
}

CreateLayerCommand::~CreateLayerCommand() = default;

bool CreateLayerCommand::prepare()
{
    HalcyteOperations::Result const capacity = HalcyteOperations::hasCapacityForLayers(1);
    if (!capacity) {
        setErrorMessage(capacity.assume_error());
        return false;
    }
    return true;
}

void CreateLayerCommand::doArchiveEdit()
{
    using namespace HalcyteOperations::detail;
    // contextCommitted serves both directions and tells them apart by this flag.
    m_undoing = false;
    // Redo puts the removed object back instead of making a new layer, so the id stays valid for
    // commands that follow on the undo stack.
    if (m_created) {
        Archive::restoreObject(Halcyte::LAYER_ARRAY_ID, Archive::ConstObjectPtr<Archive::ObjectBase>(m_removedLayer),
                               Archive::CurrentDatabase);
        m_removedLayer = Archive::ConstObjectPtr<Layer>();
        return;
    }
    // Clears any id left from an earlier try; addObject supplies the new one, which the lines
    // below use.
    m_layerId = noId;
    Archive::addObject(Halcyte::LAYER_ARRAY_ID, m_layerId, Archive::ObjectPtr<Archive::ObjectBase>(new Layer),
                       Archive::CurrentDatabase);
    Archive::ObjectPtr<Layer> const layer = modify<Layer>(Halcyte::LAYER_ARRAY_ID, m_layerId);
    // Ids count from 0 and names from 1: id 0 becomes "Layer 1".
    layer->setName(QObject::tr("Layer ") + QString::number(m_layerId + 1));
    // Only read here. With nextLayerZValue at 300 this layer gets 300, and the commit moves the
    // value on to 400.
    m_zValue = nextLayerZValue;
    layer->setZValue(m_zValue);
}

void CreateLayerCommand::undoArchiveEdit()
{
    using namespace HalcyteOperations::detail;
    m_undoing = true;
    if (!m_created)
        return;
    Archive::ConstObjectPtr<Layer> const layer = readInContext<Layer>(Halcyte::LAYER_ARRAY_ID, m_layerId);
    if (!layer)
        throw Archive::archive_exception(Archive::FindError, m_layerId, Halcyte::LAYER_ARRAY_ID,
                                         Archive::CurrentDatabase);
    // Holds on to the object, name and z value included, for redo to restore.
    m_removedLayer = layer;
    Archive::removeObject(Halcyte::LAYER_ARRAY_ID, Archive::ConstObjectPtr<Archive::ObjectBase>(layer),
                          Archive::CurrentDatabase);
}

void CreateLayerCommand::contextCommitted()
{
    if (m_undoing) {
        if (m_created) {
            ObjectRemovedEvent event(Halcyte::LAYER_ARRAY_ID, m_layerId);
            sendCreateLayerEvent(event);
        }
        return;
    }
    // A redo ends here: it neither moves the z value on again nor announces the layer as created.
    if (m_created)
        return;
    m_created = true;
    // Only a committed layer takes its place in the stacking order.
    nextLayerZValue = m_zValue + createLayerZStep;
    ObjectCreatedEvent event(Halcyte::LAYER_ARRAY_ID, m_layerId, false);
    sendCreateLayerEvent(event);
}

void CreateLayerCommand::contextDestroyed()
{
    // A first run that failed made no layer: its id may go to another.
    if (!m_created)
        m_layerId = HalcyteOperations::detail::noId;
}
