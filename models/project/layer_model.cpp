/*
 * Fills the base class's list with one entry per layer when a project opens and clears it on
 * closing. In between, array changes go to the base class's onArrayChange(), which is handed
 * storedLayerName() to look up names. Of the data roles only the edit role is answered here.
 */
#include "layer_model.h"

#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/project_arrays.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <list>

namespace {

// Gives an empty string for a layer that no longer exists.
QString storedLayerName(unsigned int layerId)
{
    Archive::ConstObjectPtr<Layer> const layer(Archive::get(Halcyte::LAYER_ARRAY_ID, layerId, Archive::CurrentDatabase));
    return layer ? layer->name() : QString();
}

} // namespace

LayerModel::LayerModel(QObject* parent)
    : ArchiveObjectModel(parent)
{
}

LayerModel::~LayerModel() = default;

void LayerModel::onProjectOpened()
{
    // The iterator walks the array in ascending object id.
    std::list<ObjectEntry> entries;
    Archive::TypedObjectIterator<Layer> layers(Archive::getIterator(Halcyte::LAYER_ARRAY_ID, Archive::CurrentDatabase));
    while (layers.next()) {
        ObjectEntry entry;
        entry.objectId = layers->getObjectId();
        entry.name = layers->name();
        entry.object = Archive::ConstObjectPtr<Archive::ObjectBase>(
            Archive::get(Halcyte::LAYER_ARRAY_ID, entry.objectId, Archive::CurrentDatabase));
        entries.push_back(entry);
    }
    resetEntries(entries);
}

void LayerModel::onProjectClosed()
{
    resetEntries({});
}

void LayerModel::onLayerArrayChange(Archive::ArrayChangeSignal const& signal)
{
    onArrayChange(signal, storedLayerName, UpdateFunction());
}

QVariant LayerModel::data(QModelIndex const& index, int role) const
{
    if (role == Qt::EditRole) {
        if (!index.isValid() || index.column() != 0)
            return QVariant();
        ObjectEntry const* const row = entry(index.row());
        // The name is read from the archive again and not taken from the entry, so an editor
        // starts from what is stored now.
        return row ? QVariant(storedLayerName(row->objectId)) : QVariant();
    }
    return ArchiveObjectModel::data(index, role);
}
