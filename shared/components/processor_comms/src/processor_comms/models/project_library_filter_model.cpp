/*
 * Orders and filters a project list through a Qt proxy that keeps itself sorted as source rows
 * change and picks its comparison by the current sort role.
 */
#include "project_library_filter_model.h"
#include "project_library.h"

#include <gorvik_core/natural_ordering.h>

ProjectLibraryFilterModel::ProjectLibraryFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

bool ProjectLibraryFilterModel::lessThan(QModelIndex const& left, QModelIndex const& right) const
{
    // Swapped, so that an ascending sort by time puts the newest first.
    if (sortRole() == ProjectLibrary::ModifiedRole)
        return QSortFilterProxyModel::lessThan(right, left);
    // Any other sort role compares the display texts.
    return Gorvik::naturalOrdering(left.data(Qt::DisplayRole).toString(), right.data(Qt::DisplayRole).toString()) < 0;
}
