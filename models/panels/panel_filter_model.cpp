/*
 * Filters and sorts the rows of a PanelModel. filterAcceptsRow decides by fixture class and by
 * whether a fixture id is assigned, and lessThan orders what remains, using the node address to
 * settle ties. Changing a filter setting resets the model, so views lose their selection and
 * persistent indexes.
 */
#include "panel_filter_model.h"

#include "panel_interface_sort_order.h"
#include "panel_model.h"

#include <halcyte_objects/vocabulary/domain_enums.h>

namespace {

// A row without a readable address counts as 0 and sorts before the others.
quint64 panelFilterAddressOf(QModelIndex const& index)
{
    bool ok = false;
    qulonglong const address = index.data(PanelModel::NodeAddressRole).toULongLong(&ok);
    return ok ? address : 0;
}

} // namespace

PanelFilterModel::PanelFilterModel(PanelModel* source, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_source(source)
{
    setSourceModel(source);
    setDynamicSortFilter(true);
}

PanelFilterModel::~PanelFilterModel() = default;

void PanelFilterModel::setSubDevicesVisible(bool visible)
{
    beginResetModel();
    m_subDevicesVisible = visible;
    endResetModel();
}

void PanelFilterModel::setFilter(Filter filter)
{
    if (filter == m_filter)
        return;
    beginResetModel();
    m_filter = filter;
    endResetModel();
}

// The result is also invalid when the panel exists but is filtered out.
QModelIndex PanelFilterModel::panelIdToIndex(unsigned int panelId) const
{
    if (!m_source)
        return QModelIndex();
    QModelIndex const source = m_source->panelIdToIndex(panelId, 0);
    return source.isValid() ? mapFromSource(source) : QModelIndex();
}

bool PanelFilterModel::filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const
{
    QAbstractItemModel const* const source = sourceModel();
    if (!source)
        return false;
    QModelIndex const index = source->index(sourceRow, 0, sourceParent);
    // Tested before the filter, so hidden sub-devices stay out even with AllPanels.
    if (!m_subDevicesVisible
        && index.data(PanelModel::FixtureClassRole).toInt() == int(FixtureClass::Subdevice))
        return false;
    if (m_filter == AllPanels)
        return true;
    bool const used = index.data(PanelModel::FixtureIdRole).toUInt() != PanelModel::none;
    return m_filter == UsedPanels ? used : !used;
}

// Ports compare by sort key when both rows have one, then by the base class order. Asking the base
// class in both directions detects equality, and only equal rows go on to the address. The address
// column skips straight to the numeric comparison.
bool PanelFilterModel::lessThan(QModelIndex const& left, QModelIndex const& right) const
{
    if (left.column() == PanelModel::PortColumn) {
        QVariant const leftKey = left.data(PanelModel::SortOrderRole);
        QVariant const rightKey = right.data(PanelModel::SortOrderRole);
        if (leftKey.isValid() && rightKey.isValid()) {
            auto const a = leftKey.value<PanelInterfaceSortOrder>();
            auto const b = rightKey.value<PanelInterfaceSortOrder>();
            if (a != b)
                return a < b;
        }
        if (QSortFilterProxyModel::lessThan(left, right))
            return true;
        if (QSortFilterProxyModel::lessThan(right, left))
            return false;
    } else if (left.column() != PanelModel::AddressColumn) {
        if (QSortFilterProxyModel::lessThan(left, right))
            return true;
        if (QSortFilterProxyModel::lessThan(right, left))
            return false;
    }
    return panelFilterAddressOf(left) < panelFilterAddressOf(right);
}
