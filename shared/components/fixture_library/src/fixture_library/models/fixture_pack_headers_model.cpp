/*
 * Presents the pack records as a flat table and turns a drag within it into a request for a new
 * pack order. Nothing is cached, so every answer comes from the library's data at the time of the
 * call. In a drag, mimeData encodes the dragged rows, dropMimeData decodes them and lets
 * PackHeaderPayload::reorder work out the whole new order, and the signal carries it out. The rows
 * move only once a listener has applied that order and called invalidate.
 */
#include "fixture_pack_headers_model.h"

#include "library_model_roles.h"
#include "pack_header_payload.h"

#include <fixture_library/fixture_library_data.h>

#include <QMimeData>

#include <algorithm>

FixturePackHeadersModel::FixturePackHeadersModel(FixtureLibraryData const& data)
    : m_data(data)
{
    LibraryModelRoles::registerMetaTypes();
}

void FixturePackHeadersModel::invalidate()
{
    // There is no copy to refresh between the two calls; the reset alone makes views drop their
    // indexes and read the records again.
    beginResetModel();
    endResetModel();
}

QModelIndex FixturePackHeadersModel::index(int row, int column, QModelIndex const& parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columns)
        return {};
    return createIndex(row, column, quintptr(0));
}

QModelIndex FixturePackHeadersModel::parent(QModelIndex const&) const
{
    return {};
}

int FixturePackHeadersModel::rowCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : int(m_data.packOrder().size());
}

int FixturePackHeadersModel::columnCount(QModelIndex const&) const
{
    return columns;
}

QVariant FixturePackHeadersModel::data(QModelIndex const& index, int role) const
{
    // The sign is checked before the row is cast to unsigned, where -1 would turn into a huge
    // position.
    if (!index.isValid() || index.row() < 0)
        return {};
    std::optional<FixturePack::Id> const id = m_data.getPackId(unsigned(index.row()));
    // A position without an id, or an id without a record, gives an empty value rather than an
    // error.
    if (!id)
        return {};
    FixturePackInfo const* info = m_data.getPackInfo(*id);
    if (!info)
        return {};
    // This is the class's own role, Qt::UserRole, not LibraryModelRoles::packIdRole, which is
    // Qt::UserRole + 3. It answers in every column.
    if (role == packIdRole)
        return QVariant::fromValue(*id);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case NameColumn:
        return info->name;
    case FirmwareColumn:
        return info->firmwareVersion.toString(false);
    case IssueColumn:
        return QString(id->getIssueLetter());
    case StatusColumn:
        return FixturePack::typeStr(info->type);
    case SourceColumn:
        return info->type == FixturePack::Golden ? info->organisation : info->author;
    case DateColumn:
        return info->creationDate;
    case CommentColumn:
        return info->creationNote;
    default:
        return {};
    }
}

QVariant FixturePackHeadersModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NameColumn:
        return tr("Pack Name");
    case FirmwareColumn:
        return tr("Firmware Version");
    case IssueColumn:
        return tr("Issue");
    case StatusColumn:
        return tr("Status");
    case SourceColumn:
        return tr("Source");
    case DateColumn:
        return tr("Creation Date");
    case CommentColumn:
        return tr("Pack Comment");
    default:
        return {};
    }
}

Qt::ItemFlags FixturePackHeadersModel::flags(QModelIndex const& index) const
{
    // Rows take no drops, so a drop always lands between rows.
    if (index.isValid() && index.row() < rowCount())
        return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
    // Qt asks with an invalid index for a drop that is not on a row, so this is the case that has
    // to accept drops.
    return Qt::ItemIsDropEnabled;
}

Qt::DropActions FixturePackHeadersModel::supportedDragActions() const
{
    return Qt::MoveAction;
}

Qt::DropActions FixturePackHeadersModel::supportedDropActions() const
{
    // After a move Qt's views ask the model to remove the dragged rows. This class does not
    // override removeRows, and the base version removes nothing, so a drop cannot lose a pack.
    return Qt::MoveAction;
}

QStringList FixturePackHeadersModel::mimeTypes() const
{
    return {PackHeaderPayload::mimeType()};
}

QMimeData* FixturePackHeadersModel::mimeData(QModelIndexList const& indexes) const
{
    QVector<qint32> rows;
    for (QModelIndex const& index : indexes) {
        // A selected row arrives as one index per cell, so only its first column is counted.
        if (index.column() == 0)
            rows.append(index.row());
    }
    // Indexes come in selection order. Sorting makes the dragged packs keep their relative order:
    // rows picked as 4, 1, 4 travel as 1, 4.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

    auto* mime = new QMimeData;
    mime->setData(PackHeaderPayload::mimeType(), rows.isEmpty() ? QByteArray() : PackHeaderPayload::encode(rows));
    return mime;
}

bool FixturePackHeadersModel::canDropMimeData(
    QMimeData const* data, Qt::DropAction action, int, int, QModelIndex const&) const
{
    if (action == Qt::IgnoreAction)
        return true;
    // Only the format is tested here; the rows themselves are checked when the drop is made.
    return data && data->hasFormat(PackHeaderPayload::mimeType());
}

bool FixturePackHeadersModel::dropMimeData(
    QMimeData const* data, Qt::DropAction action, int row, int, QModelIndex const&)
{
    if (action == Qt::IgnoreAction)
        return true;
    if (!data || !data->hasFormat(PackHeaderPayload::mimeType()))
        return false;

    QVector<qint32> const rows = PackHeaderPayload::decode(data->data(PackHeaderPayload::mimeType()));
    std::vector<FixturePack::Id> const& order = m_data.packOrder();
    std::optional<FixturePackIdVec> const newOrder = PackHeaderPayload::reorder(order, rows, row);
    if (!newOrder)
        return false;

    // reorder has succeeded, so the list is not empty and each row lies within the order. The
    // smallest is searched for because a decoded payload need not be sorted: rows 3, 1 report the
    // pack at position 1.
    qint32 const first = *std::min_element(rows.begin(), rows.end());
    // The signal takes both arguments by value, so a directly connected slot may change the
    // library's order at once.
    emit reorderPacksRequest(*newOrder, order[size_t(first)]);
    return true;
}
