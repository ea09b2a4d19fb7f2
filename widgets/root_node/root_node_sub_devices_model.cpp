/*
 * Keeps one port's devices as rows, together with a running total of their pixels. Additions are
 * checked against both limits before a row is inserted, and removals take their pixels off again.
 * Each change of the rows marks the cached common group as stale, and commonGroup recomputes it
 * when next asked.
 */
#include "root_node_sub_devices_model.h"

#include <commands/operations/fixture_template_operations.h>

#include <halcyte_objects/fixture_template/fixture_template.h>

RootNodeSubDevicesModel::RootNodeSubDevicesModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

RootNodeSubDevicesModel::~RootNodeSubDevicesModel() = default;

int RootNodeSubDevicesModel::rowCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant RootNodeSubDevicesModel::data(QModelIndex const& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    Entry const& entry = m_rows.at(index.row());
    if (role == keyRole)
        return QVariant::fromValue(entry.key);
    // Numbers count from one: row 0 reads "1: name".
    if (role == Qt::DisplayRole)
        return QStringLiteral("%1: %2").arg(index.row() + 1).arg(entry.name);
    return QVariant();
}

bool RootNodeSubDevicesModel::removeRows(int row, int count, QModelIndex const& parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_rows.size())
        return false;
    // Qt expects the last row inclusively: row 2 with count 3 announces rows 2 to 4.
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    // Has to come before the rows go, as each row holds its own share of the total.
    for (int i = row; i < row + count; ++i)
        m_usedPixels -= m_rows.at(i).pixels;
    m_rows.remove(row, count);
    m_commonGroupStale = true;
    endRemoveRows();
    // The numbers in the texts of the rows below moved up.
    if (row < m_rows.size())
        emit dataChanged(index(row), index(m_rows.size() - 1), {Qt::DisplayRole});
    return true;
}

void RootNodeSubDevicesModel::addDevices(unsigned int count, FixTemplateKey const& key, unsigned int group)
{
    FixtureTemplate const* const type = HalcyteOperations::getFixtureTemplate(key);
    if (!type || count == 0)
        return;
    // All or nothing: with 6 rows and a limit of 8, adding 3 adds none, adding 2 fits. The limits
    // start at 0, so they must be set before the first addition.
    if (quint64(m_rows.size()) + count > m_maximumDevices)
        return;
    // 64 bits: a large type times a large count must not wrap under the limit.
    quint64 const pixels = quint64(type->horizontalPixels()) * type->verticalPixels();
    if (m_usedPixels + pixels * count > m_maximumPixels)
        return;
    int const first = m_rows.size();
    beginInsertRows(QModelIndex(), first, first + int(count) - 1);
    for (unsigned int i = 0; i < count; ++i)
        m_rows.append(Entry{type->name(), key, group, unsigned(pixels)});
    // The narrowing is exact, since the check above bounds the sum by a 32-bit limit.
    m_usedPixels += unsigned(pixels * count);
    m_commonGroupStale = true;
    endInsertRows();
}

void RootNodeSubDevicesModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_usedPixels = 0;
    // After a clear the group is -1 again, whereas removing the last row through removeRows leaves
    // the previous value.
    m_commonGroup = -1;
    m_commonGroupStale = true;
    endResetModel();
}

int RootNodeSubDevicesModel::commonGroup() const
{
    // With no rows the flag stays set, so the first call after an addition recomputes. Groups 2,
    // 2, 5 give -1; groups 2, 2 give 2.
    if (m_commonGroupStale && !m_rows.isEmpty()) {
        unsigned int const first = m_rows.first().group;
        m_commonGroup = int(first);
        for (Entry const& entry : m_rows) {
            if (entry.group != first) {
                m_commonGroup = -1;
                break;
            }
        }
        m_commonGroupStale = false;
    }
    return m_commonGroup;
}
