/*
 * Compares two rows by the z values of their layers, which it looks up in the current database by
 * the object id of each row, so a new z value moves a row only once the source reports a change.
 */
#include "layer_sort_model.h"

#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/project_arrays.h>

#include <gorvik_widgets/models/archive_object_model.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

LayerSortModel::LayerSortModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    sort(0, Qt::DescendingOrder);
}

LayerSortModel::~LayerSortModel() = default;

bool LayerSortModel::lessThan(QModelIndex const& left, QModelIndex const& right) const
{
    // A strict weak order throughout: invalid rows first, then layers that
    // cannot be read (by id), then the layers by their z value.
    if (!left.isValid() || !right.isValid())
        return !left.isValid() && right.isValid();
    unsigned int const leftId = left.data(ArchiveObjectModel::ObjectIdRole).toUInt();
    unsigned int const rightId = right.data(ArchiveObjectModel::ObjectIdRole).toUInt();
    Archive::ConstObjectPtr<Layer> const leftLayer(Archive::get(Halcyte::LAYER_ARRAY_ID, leftId, Archive::CurrentDatabase));
    Archive::ConstObjectPtr<Layer> const rightLayer(
        Archive::get(Halcyte::LAYER_ARRAY_ID, rightId, Archive::CurrentDatabase));
    if (leftLayer && rightLayer)
        return leftLayer->zValue() < rightLayer->zValue();
    // The unreadable layer counts as the lesser one, which the descending sort puts last: layers
    // with z values 2 and 5 and an unreadable one appear as 5, 2, unreadable.
    if (leftLayer || rightLayer)
        return !leftLayer;
    return leftId < rightId;
}
