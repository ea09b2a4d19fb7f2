/*
 * Keeps the rows of one chosen panel and orders them by severity, then PID; choosing a different
 * panel re-runs the filter.
 */
#include "panel_error_filter_model.h"

#include "abstract_error_model.h"
#include "error_meta_types.h"

#include <halcyte_objects/device_parameters/pid.h>

PanelErrorFilterModel::PanelErrorFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    ErrorModels::registerMetaTypes();
    // Without a sort column the proxy would keep the source order and lessThan() would go unused.
    sort(0, Qt::AscendingOrder);
    setDynamicSortFilter(true);
}

void PanelErrorFilterModel::setPanelId(unsigned int panelId)
{
    if (panelId == m_panelId)
        return;
    m_panelId = panelId;
    invalidateFilter();
}

bool PanelErrorFilterModel::filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const
{
    QModelIndex const index = sourceModel()->index(sourceRow, 0, sourceParent);
    QVariant const panel = index.data(AbstractErrorModel::ObjectIdRole);
    // An invalid variant converts to 0 and would pass for panel 0 without the first test.
    return panel.isValid() && panel.toUInt() == m_panelId;
}

bool PanelErrorFilterModel::lessThan(QModelIndex const& left, QModelIndex const& right) const
{
    auto const leftSeverity = left.data(AbstractErrorModel::SeverityRole).value<SeverityLevel>();
    auto const rightSeverity = right.data(AbstractErrorModel::SeverityRole).value<SeverityLevel>();
    // Compared in reverse, so that the ascending sort puts the higher severity first.
    if (leftSeverity != rightSeverity)
        return leftSeverity > rightSeverity;
    PID const leftPid = left.data(AbstractErrorModel::KeyRole).value<PID>();
    PID const rightPid = right.data(AbstractErrorModel::KeyRole).value<PID>();
    return leftPid < rightPid;
}
