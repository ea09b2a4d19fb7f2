/*
 * Decides row by row from the enum type and value in the source's Qt::UserRole data, and only
 * while the flag is off.
 */
#include "targets_type_filter_model.h"

#include <halcyte_objects/gravisk/gravisk_targets.h>

TargetsTypeFilterModel::TargetsTypeFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

TargetsTypeFilterModel::~TargetsTypeFilterModel() = default;

void TargetsTypeFilterModel::setMatchInputVisible(bool visible)
{
    if (m_matchInputVisible == visible)
        return;
    // Stored before invalidateFilter(), which makes the proxy ask filterAcceptsRow() again.
    m_matchInputVisible = visible;
    invalidateFilter();
}

bool TargetsTypeFilterModel::filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const
{
    if (m_matchInputVisible)
        return true;
    QAbstractItemModel* const source = sourceModel();
    QModelIndex const index = source ? source->index(sourceRow, 0, sourceParent) : QModelIndex();
    if (!index.isValid())
        return true;
    QVariant const data = index.data(Qt::UserRole);
    // The exact type is tested first, since value() on an unrelated type would yield a default
    // value that might equal the hidden one.
    if (data.userType() == qMetaTypeId<Gravisk::RgbTargets>())
        return data.value<Gravisk::RgbTargets>() != Gravisk::RgbMatchInput;
    if (data.userType() == qMetaTypeId<Gravisk::WhiteTargets>())
        return data.value<Gravisk::WhiteTargets>() != Gravisk::WhiteMatchInput;
    // Rows carrying any other type stay visible.
    return true;
}
