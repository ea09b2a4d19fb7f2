/*
 * Passes every type through while disabled, otherwise only those whose groupRole value equals the
 * chosen group.
 */
#include "supported_sub_devices_filter_model.h"

#include "supported_sub_devices_model.h"

SupportedSubDevicesFilterModel::SupportedSubDevicesFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void SupportedSubDevicesFilterModel::setGroup(unsigned int group)
{
    if (group == m_group)
        return;
    m_group = group;
    // While disabled the group is merely remembered; setFilterEnabled applies it later.
    if (m_enabled)
        invalidateFilter();
}

void SupportedSubDevicesFilterModel::setFilterEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    invalidateFilter();
}

bool SupportedSubDevicesFilterModel::filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const
{
    if (!m_enabled)
        return true;
    // Rows are given in source numbering, so the index must come from the source model.
    QModelIndex const source = sourceModel()->index(sourceRow, 0, sourceParent);
    return source.data(SupportedSubDevicesModel::groupRole).toUInt() == m_group;
}
