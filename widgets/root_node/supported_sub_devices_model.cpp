/*
 * Lists the sub-fixture types named by a root node's template, copying name, key and group into
 * its own entries so that data() needs no further lookup.
 */
#include "supported_sub_devices_model.h"

#include <commands/operations/fixture_template_operations.h>

#include <halcyte_objects/fixture_template/fixture_template.h>

SupportedSubDevicesModel::SupportedSubDevicesModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

SupportedSubDevicesModel::~SupportedSubDevicesModel() = default;

void SupportedSubDevicesModel::setFixtureTemplate(FixtureTemplate const* rootNode)
{
    // The reset brackets the whole exchange, so views drop their old indexes even when the new
    // list is empty.
    beginResetModel();
    m_entries.clear();
    if (rootNode) {
        // The map is ordered by key: manufacturer, family, product.
        for (auto const& [key, group] : rootNode->supportedSubDevices()) {
            // A key without a known template is skipped, so a row number is not a position in the
            // map.
            if (FixtureTemplate const* const type = HalcyteOperations::getFixtureTemplate(key))
                m_entries.push_back(Entry{type->name(), key, group});
        }
    }
    endResetModel();
}

int SupportedSubDevicesModel::rowCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant SupportedSubDevicesModel::data(QModelIndex const& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || std::size_t(index.row()) >= m_entries.size())
        return QVariant();
    Entry const& entry = m_entries[std::size_t(index.row())];
    switch (role) {
    case groupRole:
        // Stored as unsigned int, which the filter model reads back with toUInt.
        return QVariant::fromValue(entry.group);
    case keyRole:
        return QVariant::fromValue(entry.key);
    case Qt::DisplayRole:
        return entry.name;
    default:
        return QVariant();
    }
}
