/*
 * Passes every valid source row in the extended state and otherwise those the filter function
 * accepts, refiltering only when the outcome can change.
 */
#include "gorvik_widgets/input/show_more_combo_box_filter_model.h"

ShowMoreComboBoxFilterModel::ShowMoreComboBoxFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {}

void ShowMoreComboBoxFilterModel::setFilter(Filter filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    // While all rows are listed, the new filter is only stored; setShowingMore(false) applies it
    // later.
    if (!m_showingMore)
        invalidateFilter();
}

void ShowMoreComboBoxFilterModel::setShowingMore(bool showingMore)
{
    if (showingMore == m_showingMore)
        return;
    m_showingMore = showingMore;
    invalidateFilter();
}

bool ShowMoreComboBoxFilterModel::filterAcceptsRow(int row, QModelIndex const& parent) const
{
    QModelIndex const index = sourceModel()->index(row, 0, parent);
    if (!index.isValid())
        return false;
    if (m_showingMore)
        return true;
    // Without a filter function the short list is empty.
    return m_filter && m_filter(index);
}
