/*
 * Keeps the rows in one container with two indexes: position gives the row number that Qt asks
 * for, and the unique id index finds an object's row without a scan. A change signal is worked
 * through in one pass that updates changed rows in place and only collects removals and creations.
 * The removals are applied after the pass and the new rows appended last, so row numbers taken
 * during the pass stay valid until it ends. Structural edits of the container sit between the
 * matching begin and end calls of the Qt model.
 */
#include "archive_object_model.h"

#include "model_row_runs.h"

#include <archive/array_change_signal.h>
#include <gorvik_core/bitvector.h>
#include <os/debug.h>

#include <QAbstractProxyModel>

#include <set>

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index_container.hpp>

namespace bmi = boost::multi_index;

// Row order, and a unique index by object id over the same elements.
struct ArchiveObjectModel::Entries
    : bmi::multi_index_container<
          ObjectEntry,
          bmi::indexed_by<bmi::random_access<>,
                          bmi::ordered_unique<bmi::member<ObjectEntry, unsigned int, &ObjectEntry::objectId>>>> {
};

ArchiveObjectModel::ArchiveObjectModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_entries(std::make_unique<Entries>())
{
}

ArchiveObjectModel::~ArchiveObjectModel() = default;

int ArchiveObjectModel::rowCount(QModelIndex const& parent) const
{
    if (parent.isValid())
        return 0;
    return static_cast<int>(m_entries->size());
}

int ArchiveObjectModel::columnCount(QModelIndex const& parent) const
{
    if (parent.isValid())
        return 0;
    return 1;
}

QVariant ArchiveObjectModel::data(QModelIndex const& index, int role) const
{
    // The column is checked here and the row bounds in entry(), so an index whose row now lies
    // past the end yields an invalid QVariant.
    ObjectEntry const* const row = index.isValid() && index.column() >= 0 ? entry(index.row()) : nullptr;
    if (!row)
        return QVariant();
    if (role == ObjectIdRole)
        return QVariant(row->objectId);
    if (role == Qt::DisplayRole && index.column() == 0)
        return row->name;
    return QVariant();
}

QVariant ArchiveObjectModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Name");
    return QVariant();
}

QHash<int, QByteArray> ArchiveObjectModel::roleNames() const
{
    // Starting from the inherited names keeps the standard roles reachable by name beside the new
    // one.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ObjectIdRole, QByteArrayLiteral("objectId"));
    return names;
}

int ArchiveObjectModel::indexOf(unsigned int objectId) const
{
    auto const& byId = m_entries->get<1>();
    auto const found = byId.find(objectId);
    if (found == byId.end())
        return -1;
    // Projecting the id iterator onto the random access index and subtracting its begin gives the
    // row number.
    return static_cast<int>(m_entries->project<0>(found) - m_entries->begin());
}

// Recurses through sourceModel() down to the ArchiveObjectModel, then maps the index back up one
// proxy at a time as the calls return. A null model or one of another kind ends the search with an
// invalid index. An unknown id does too, since index() rejects the -1 from indexOf().
QModelIndex ArchiveObjectModel::getIndex(QAbstractItemModel const* model, unsigned int objectId)
{
    if (auto const* const own = qobject_cast<ArchiveObjectModel const*>(model))
        return own->index(own->indexOf(objectId), 0);
    if (auto const* const proxy = qobject_cast<QAbstractProxyModel const*>(model)) {
        QModelIndex const source = getIndex(proxy->sourceModel(), objectId);
        return source.isValid() ? proxy->mapFromSource(source) : QModelIndex();
    }
    return QModelIndex();
}

void ArchiveObjectModel::onArrayChange(Archive::ArrayChangeSignal const& signal, NameFunction const& nameOf,
                                       UpdateFunction const& needsUpdate)
{
    if (!G_LOGIC_ASSERT(nameOf) || !signal.changes)
        return;
    // One bit per row present before the change; the loop neither adds nor removes rows, so every
    // row it finds has a bit.
    bitvector removals(m_entries->size());
    std::list<ObjectEntry> created;
    auto& byId = m_entries->get<1>();
    for (Archive::ArrayObjectChange const& change : *signal.changes) {
        Archive::ConstObjectPtr<Archive::ObjectBase> const previous = change.oldObject;
        Archive::ConstObjectPtr<Archive::ObjectBase> const current = change.newObject;
        if (!previous) {
            if (current)
                created.push_back({change.objectId, nameOf(change.objectId), current});
            continue;
        }
        auto const found = byId.find(change.objectId);
        if (found == byId.end())
            continue;
        int const row = static_cast<int>(m_entries->project<0>(found) - m_entries->begin());
        if (!current) {
            removals.set(static_cast<std::size_t>(row));
            continue;
        }
        // The name is fetched before modify(), whose callback then only assigns. The id is left
        // alone, so the element keeps its place in both indexes.
        QString const name = nameOf(change.objectId);
        byId.modify(found, [&](ObjectEntry& entry) {
            entry.name = name;
            entry.object = current;
        });
        if (!needsUpdate || needsUpdate(previous, current))
            emit dataChanged(index(row, 0), index(row, columnCount() - 1), {});
    }
    // Removals go first because their bits are row numbers from before the change. It also lets an
    // id that was removed and created again in one signal pass the duplicate check in
    // addEntries().
    removeRows(removals);
    addEntries(created);
}

void ArchiveObjectModel::removeRows(bitvector const& rows)
{
    Gorvik::removeModelRows(rows, [this](unsigned int first, unsigned int last) {
        if (!G_LOGIC_ASSERT(last < m_entries->size()))
            return;
        beginRemoveRows(QModelIndex(), static_cast<int>(first), static_cast<int>(last));
        // erase() takes a half-open range while the announced range includes its last row, hence
        // the + 1.
        m_entries->erase(m_entries->begin() + first, m_entries->begin() + last + 1);
        endRemoveRows();
    });
}

void ArchiveObjectModel::addEntries(std::list<ObjectEntry> const& entries)
{
    // Only new ids, so that the announced count is the count inserted.
    std::list<ObjectEntry const*> fresh;
    std::set<unsigned int> seen;
    for (ObjectEntry const& entry : entries) {
        if (indexOf(entry.objectId) == -1 && seen.insert(entry.objectId).second)
            fresh.push_back(&entry);
        else
            G_LOGIC_ERROR("An object already has a row");
    }
    if (fresh.empty())
        return;
    int const rows = static_cast<int>(m_entries->size());
    // With 5 rows and 3 fresh entries this announces rows 5 to 7. The early return above keeps an
    // empty range from being announced.
    beginInsertRows(QModelIndex(), rows, rows + static_cast<int>(fresh.size()) - 1);
    m_entries->reserve(m_entries->size() + fresh.size());
    for (ObjectEntry const* entry : fresh)
        m_entries->push_back(*entry);
    endInsertRows();
}

void ArchiveObjectModel::resetEntries(std::list<ObjectEntry> const& entries)
{
    beginResetModel();
    m_entries->clear();
    for (ObjectEntry const& entry : entries) {
        // The unique id index refuses a repeated id, so the first entry holding it stays.
        if (!m_entries->push_back(entry).second)
            G_LOGIC_ERROR("An object already has a row");
    }
    endResetModel();
}

ArchiveObjectModel::ObjectEntry const* ArchiveObjectModel::entry(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_entries->size())
        return nullptr;
    return &(*m_entries)[static_cast<std::size_t>(row)];
}
