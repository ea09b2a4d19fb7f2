/*
 * Narrows the combined error rows to one panel and orders them by severity, then by key. The
 * filter and the order both work from the source's roles, not from its displayed text.
 */
#include "combined_panel_error_filter_model.h"

#include "abstract_error_model.h"
#include "combined_panel_error_model.h"
#include "error_meta_types.h"

#include <halcyte_objects/device_parameters/pid.h>

CombinedPanelErrorFilterModel::CombinedPanelErrorFilterModel(CombinedPanelErrorModel* source, QObject* parent)
    : QSortFilterProxyModel(parent)
{
    ErrorModels::registerMetaTypes();
    // Ascending order puts the row for which lessThan() is true on top.
    sort(0, Qt::AscendingOrder);
    setDynamicSortFilter(true);
    setSourceModel(source);
}

void CombinedPanelErrorFilterModel::setPanelId(unsigned int panelId)
{
    if (panelId == m_panelId)
        return;
    // Stored before the filter is invalidated, because filterAcceptsRow() compares against it.
    m_panelId = panelId;
    invalidateFilter();
}

bool CombinedPanelErrorFilterModel::filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const
{
    if (m_panelId == noPanel)
        return false;
    QVariant const panel = sourceModel()->index(sourceRow, 0, sourceParent).data(AbstractErrorModel::ObjectIdRole);
    // An invalid id would convert to 0, so without the validity test such rows would show up under
    // panel 0.
    return panel.isValid() && panel.toUInt() == m_panelId;
}

bool CombinedPanelErrorFilterModel::lessThan(QModelIndex const& left, QModelIndex const& right) const
{
    auto const leftSeverity = left.data(AbstractErrorModel::SeverityRole).value<SeverityLevel>();
    auto const rightSeverity = right.data(AbstractErrorModel::SeverityRole).value<SeverityLevel>();
    // Reversed on purpose: the higher severity counts as less and so comes first.
    if (leftSeverity != rightSeverity)
        return leftSeverity > rightSeverity;
    QVariant const leftKey = left.data(AbstractErrorModel::KeyRole);
    QVariant const rightKey = right.data(AbstractErrorModel::KeyRole);
    int const pidType = qMetaTypeId<PID>();
    if (leftKey.userType() != rightKey.userType()) {
        // A panel's own errors come before its fixture's.
        if (leftKey.userType() == pidType || rightKey.userType() == pidType)
            return leftKey.userType() == pidType;
        // Two differing types that are both not PID are ordered by type id, which keeps the
        // ordering consistent.
        return leftKey.userType() < rightKey.userType();
    }
    int const fixtureErrorType = qMetaTypeId<FixtureErrorType>();
    if (leftKey.userType() == fixtureErrorType)
        return leftKey.value<FixtureErrorType>() < rightKey.value<FixtureErrorType>();
    // An unreadable key reads as the invalid PID.
    PID const leftPid = leftKey.canConvert<PID>() ? leftKey.value<PID>() : PID();
    PID const rightPid = rightKey.canConvert<PID>() ? rightKey.value<PID>() : PID();
    return leftPid < rightPid;
}
