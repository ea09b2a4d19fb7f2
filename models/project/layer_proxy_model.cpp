/*
 * Passes the source rows through one to one and changes only what a view sees and does with them.
 * Reads answer the name and the check box here and leave the other roles to the source. Edits and
 * drops look up the row's layer id and issue an archive command, so the only state kept here is
 * the current layer's id. A drag writes its layer id into mime data, and the drop reads it back
 * and pairs it with the id of the row it landed by.
 */
#include "layer_proxy_model.h"

#include <commands/archive_command.h>
#include <commands/layers/layer_property_commands.h>
#include <commands/layers/move_layer_index_command.h>

#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/project_arrays.h>

#include <gorvik_widgets/models/archive_object_model.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QMimeData>

#include <memory>

namespace {

unsigned int layerProxyIdOf(QModelIndex const& index)
{
    return index.data(ArchiveObjectModel::ObjectIdRole).toUInt();
}

} // namespace

LayerProxyModel::LayerProxyModel(QObject* parent)
    : QIdentityProxyModel(parent)
{
}

LayerProxyModel::~LayerProxyModel() = default;

QString LayerProxyModel::mimeType()
{
    return QStringLiteral("application/layer_mime_data.list");
}

void LayerProxyModel::setCurrentLayerId(unsigned int layerId)
{
    if (layerId == m_currentLayerId)
        return;
    m_currentLayerId = layerId;
    int const rows = rowCount();
    // The empty role list means that any role may have changed. A model without rows emits
    // nothing, because it has no valid index to name.
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, 0), {});
}

QVariant LayerProxyModel::data(QModelIndex const& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: {
        QVariant const name = QIdentityProxyModel::data(index, Qt::DisplayRole);
        // The suffix is for DisplayRole only: with current id 3, the row of id 3 named Back shows
        // as Back (Current), while EditRole takes the default branch and gets no suffix.
        if (m_currentLayerId != noLayer && layerProxyIdOf(index) == m_currentLayerId)
            return name.toString() + QCoreApplication::translate("LayerProxyModel", " (Current)");
        return name;
    }
    case Qt::CheckStateRole: {
        // Visibility is read from the database at the time of the call; a layer that cannot be
        // read gets no check box.
        Archive::ConstObjectPtr<Layer> const layer(
            Archive::get(Halcyte::LAYER_ARRAY_ID, layerProxyIdOf(index), Archive::CurrentDatabase));
        if (!layer)
            return QVariant();
        return layer->isVisible() ? Qt::Checked : Qt::Unchecked;
    }
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

bool LayerProxyModel::setData(QModelIndex const& index, QVariant const& value, int role)
{
    if (!index.isValid())
        return false;
    unsigned int const layerId = layerProxyIdOf(index);
    if (role == Qt::CheckStateRole) {
        return ArchiveCommand::execute(Layers::Commands::setVisible(layerId, value.toInt() == Qt::Checked));
    }
    if (role == Qt::EditRole) {
        QString const text = value.toString();
        // A layer is never renamed to nothing; the editor's text is dropped.
        if (text.isEmpty())
            return false;
        return ArchiveCommand::execute(Layers::Commands::setName(layerId, text));
    }
    return false;
}

Qt::ItemFlags LayerProxyModel::flags(QModelIndex const& index) const
{
    Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
    // The invalid index stands for the space outside the rows; without the drop flag there, a
    // layer could not be dropped below the last row.
    if (!index.isValid())
        return flags | Qt::ItemIsDropEnabled;
    return flags | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsUserCheckable;
}

Qt::DropActions LayerProxyModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

QStringList LayerProxyModel::mimeTypes() const
{
    return {mimeType()};
}

QMimeData* LayerProxyModel::mimeData(QModelIndexList const& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    QModelIndex const& first = indexes.first();
    if (first.isValid())
        stream << QString::number(layerProxyIdOf(first));
    auto* const data = new QMimeData;
    data->setData(mimeType(), payload);
    return data;
}

bool LayerProxyModel::canDropMimeData(QMimeData const* data, Qt::DropAction, int, int column, QModelIndex const&) const
{
    if (column > 0 || !data)
        return false;
    return data->hasFormat(mimeType());
}

bool LayerProxyModel::dropMimeData(QMimeData const* data, Qt::DropAction action, int row, int column,
                                   QModelIndex const& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    if (action == Qt::IgnoreAction)
        return true;
    int const rows = rowCount();
    // Nothing to order against in an empty list.
    if (rows == 0)
        return false;
    bool const droppedOnItem = parent.isValid();
    bool toEnd = false;
    int target = row;
    // Qt gives row -1 for a drop on an item or on empty space, and parent tells the two apart.
    // With 4 rows, a drop on row 1 gives target 1, one between rows 1 and 2 gives target 2, and
    // one past the end gives target 3 with toEnd set, since row 4 has no layer to name.
    if (row == -1 || row == rows) {
        if (droppedOnItem) {
            target = parent.row();
        } else {
            target = rows - 1;
            toEnd = true;
        }
    }

    QByteArray const payload = data->data(mimeType());
    QDataStream stream(payload);
    QStringList texts;
    while (!stream.atEnd()) {
        QString text;
        stream >> text;
        if (stream.status() != QDataStream::Ok)
            break;
        texts << text;
    }
    // A payload without a layer id names nothing to move.
    if (texts.isEmpty())
        return false;
    bool converted = false;
    unsigned int const draggedId = texts.first().toUInt(&converted, 10);
    // toUInt gives 0 for text that is not a number, which could pass for an id; the flag tells the
    // two apart.
    if (!converted)
        return false;
    unsigned int const targetId = layerProxyIdOf(index(target, 0));
    ArchiveCommand::execute(std::make_unique<MoveLayerIndexCommand>(draggedId, targetId, droppedOnItem, toEnd));
    return true;
}
