/*
 * Keeps a key-ordered copy of the stored fixture errors and presents it as table rows. A change is
 * merged into the copy key by key when both sides have entries, and otherwise replaces it in a
 * reset. A row number is a position in the map, and a valid index also carries the address of its
 * entry, so data() reads the entry without walking the map.
 */
#include "fixture_error_model.h"

#include "error_meta_types.h"

#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <gorvik_core/bitvector.h>

#include <iterator>

namespace {

using FixtureErrorEntry = FixtureErrors::ErrorMap::value_type;

FixtureErrorEntry const* fixtureErrorEntry(QModelIndex const& index)
{
    return static_cast<FixtureErrorEntry const*>(index.internalPointer());
}

} // namespace

FixtureErrorModel::FixtureErrorModel(QObject* parent)
    : AbstractErrorModel(parent)
{
}

FixtureErrorModel::~FixtureErrorModel() = default;

void FixtureErrorModel::onProjectOpened()
{
    Archive::ConstObjectPtr<FixtureErrors> const errors(Archive::get(Halcyte::fixtureErrorsTag));
    if (errors)
        resetModel(errors->errors());
}

void FixtureErrorModel::onProjectClosed()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void FixtureErrorModel::onFixtureErrorsChange(Archive::ObjectChangeSignal const& signal)
{
    Archive::ConstObjectPtr<FixtureErrors> const errors(signal.newObject);
    if (!errors) {
        onProjectClosed();
        return;
    }
    FixtureErrors::ErrorMap const& map = errors->errors();
    if (!m_rows.empty() && !map.empty())
        updateModel(map);
    else if (!m_rows.empty() || !map.empty())
        resetModel(map);
}

QModelIndex FixtureErrorModel::index(int row, int column, QModelIndex const& parent) const
{
    // Refuses rows outside the map, so that std::next below cannot run past the end.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    auto const entry = std::next(m_rows.begin(), row);
    return createIndex(row, column, const_cast<FixtureErrorEntry*>(&*entry));
}

int FixtureErrorModel::rowCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FixtureErrorModel::data(QModelIndex const& index, int role) const
{
    // The internal pointer is followed only after these checks: an index from another model could
    // carry a pointer of a different kind.
    if (!index.isValid() || index.model() != this || index.row() >= int(m_rows.size()))
        return QVariant();
    FixtureErrorEntry const& entry = *fixtureErrorEntry(index);
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == AlertsColumn ? QVariant(Halcyte::getErrorText(entry.first.type)) : entry.second;
    case ObjectIdRole:
        return QVariant(entry.first.fixtureId);
    case KeyRole:
        return QVariant::fromValue(entry.first.type);
    case ValueRole:
        return entry.second;
    case SeverityRole:
        return QVariant::fromValue(Halcyte::getErrorSeverity(entry.first.type));
    default:
        return AbstractErrorModel::data(index, role);
    }
}

void FixtureErrorModel::emitDataChanged(QModelIndex const& topLeft, QModelIndex const& bottomRight)
{
    QVector<int> roles{ValueRole};
    // In the value column the display text is the value itself, so both roles change together.
    if (topLeft.column() <= ValueColumn && bottomRight.column() >= ValueColumn)
        roles.append(Qt::DisplayRole);
    emit dataChanged(topLeft, bottomRight, roles);
}

void FixtureErrorModel::resetModel(FixtureErrors::ErrorMap const& map)
{
    if (m_rows.empty() && map.empty())
        return;
    beginResetModel();
    m_rows = map;
    endResetModel();
}

void FixtureErrorModel::updateModel(FixtureErrors::ErrorMap const& map)
{
    bitvector changed(map.size());
    // Before each step the first "row" entries of m_rows match those of the new map, so a bit set
    // for a row keeps its final position and stays below map.size(). With keys A, C, D listed and
    // B, C incoming, A is removed at row 0, B inserted at row 0, C matched at row 1, and D removed
    // at row 2 after the loop.
    int row = 0;
    auto current = m_rows.begin();
    auto next = map.begin();
    while (current != m_rows.end() && next != map.end()) {
        if (current->first < next->first) {
            auto runEnd = current;
            int run = 0;
            while (runEnd != m_rows.end() && runEnd->first < next->first) {
                ++runEnd;
                ++run;
            }
            beginRemoveRows(QModelIndex(), row, row + run - 1);
            current = m_rows.erase(current, runEnd);
            endRemoveRows();
        } else if (next->first < current->first) {
            auto runEnd = next;
            int run = 0;
            while (runEnd != map.end() && runEnd->first < current->first) {
                ++runEnd;
                ++run;
            }
            beginInsertRows(QModelIndex(), row, row + run - 1);
            // The loop goes on comparing current after this, so the container must keep iterators
            // valid across inserts.
            m_rows.insert(next, runEnd);
            endInsertRows();
            next = runEnd;
            row += run;
        } else {
            if (current->second != next->second) {
                current->second = next->second;
                changed.set(std::size_t(row));
            }
            ++current;
            ++next;
            ++row;
        }
    }
    if (current != m_rows.end()) {
        beginRemoveRows(QModelIndex(), row, int(m_rows.size()) - 1);
        m_rows.erase(current, m_rows.end());
        endRemoveRows();
    } else if (next != map.end()) {
        // The listed entries are used up, so row equals m_rows.size() and the rest is appended up
        // to the new map's last row.
        beginInsertRows(QModelIndex(), row, int(map.size()) - 1);
        m_rows.insert(next, map.end());
        endInsertRows();
    }
    // Reported last, when the row numbers are final.
    emitBatchedDataChanged(this, changed, -1, -1);
}
