/*
 * Reorders layers by rewriting their z values, in one of two ways: trading the values of two
 * layers, or placing one next to the other and spreading all layers out again. Both ways save
 * former values in m_formerZValues before they write, and undo writes them back and empties the
 * map. The shared nextLayerZValue is moved along when the layers are renumbered.
 */
#include <commands/layers/move_layer_index_command.h>

#include <commands/operations/fixture_z_values.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/project_arrays.h>

#include <QObject>

#include <algorithm>

namespace {

constexpr qint32 moveLayerZStep = 100;

} // namespace

MoveLayerIndexCommand::MoveLayerIndexCommand(unsigned int movedLayerId, unsigned int targetLayerId, bool exchange,
                                             bool below, QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Change Layer Order"); }, parent)
    , m_movedLayerId(movedLayerId)
    , m_targetLayerId(targetLayerId)
    , m_exchange(exchange)
    , m_below(below)
{
}

MoveLayerIndexCommand::~MoveLayerIndexCommand() = default;

bool MoveLayerIndexCommand::prepare()
{
    using namespace HalcyteOperations::detail;
    return read<Layer>(Halcyte::LAYER_ARRAY_ID, m_movedLayerId) && read<Layer>(Halcyte::LAYER_ARRAY_ID, m_targetLayerId);
}

void MoveLayerIndexCommand::doArchiveEdit()
{
    using namespace HalcyteOperations::detail;
    Archive::ObjectPtr<Layer> const moved = modify<Layer>(Halcyte::LAYER_ARRAY_ID, m_movedLayerId);
    Archive::ObjectPtr<Layer> const target = modify<Layer>(Halcyte::LAYER_ARRAY_ID, m_targetLayerId);
    // Saved before any write, because the renumbering below meets this layer only after its z
    // value has changed.
    m_formerZValues.emplace(m_movedLayerId, moved->zValue());
    if (m_exchange) {
        m_formerZValues.emplace(m_targetLayerId, target->zValue());
        qint32 const movedZ = moved->zValue();
        // Two values trade places, so the highest z in use stays the same and neither renumbering
        // nor a new nextLayerZValue is needed.
        moved->setZValue(target->zValue());
        target->setZValue(movedZ);
        return;
    }
    // A provisional value that only has to sort next to the target. With layers at 0, 100 and 200,
    // dragging the first above the last gives it 201; the order 100, 200, 201 is then renumbered
    // to 0, 100, 200 and nextLayerZValue becomes 300.
    moved->setZValue(m_below ? target->zValue() - 1 : target->zValue() + 1);

    // Of layers sharing a z value only the one with the lowest id is
    // renumbered; the others keep theirs.
    std::map<qint32, unsigned int> ordering;
    Archive::TypedObjectIterator<Layer> it =
        Archive::getIteratorFromContext(Halcyte::LAYER_ARRAY_ID, Archive::CurrentDatabase);
    // The whole order is collected before anything is renumbered, since new values written during
    // the walk would be sorted among old ones.
    while (it.next()) {
        unsigned int const id = it->getObjectId();
        qint32 const z = it->zValue();
        if (id != m_movedLayerId)
            m_formerZValues.emplace(id, z);
        ordering.emplace(z, id);
    }
    qint32 z = 0;
    for (auto const& entry : ordering) {
        modify<Layer>(Halcyte::LAYER_ARRAY_ID, entry.second)->setZValue(z);
        z += moveLayerZStep;
    }
    nextLayerZValue = moveLayerZStep * qint32(ordering.size());
}

void MoveLayerIndexCommand::undoArchiveEdit()
{
    using namespace HalcyteOperations::detail;
    bool any = false;
    qint32 largest = 0;
    for (auto const& entry : m_formerZValues) {
        modify<Layer>(Halcyte::LAYER_ARRAY_ID, entry.first)->setZValue(entry.second);
        largest = any ? std::max(largest, entry.second) : entry.second;
        any = true;
    }
    nextLayerZValue = any ? largest + moveLayerZStep : moveLayerZStep;
    // Emplace does not overwrite, so entries left here would keep the next redo from saving the
    // values it finds.
    m_formerZValues.clear();
}
