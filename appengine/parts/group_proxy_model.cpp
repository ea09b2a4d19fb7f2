/*
 * Orders the group rows by comparing ids first, to place "None", and then display names.
 */
#include "group_proxy_model.h"

#include "group_model.h"

#include <gorvik_core/natural_ordering.h>

GroupProxyModel::GroupProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    // Without a sort column the proxy would keep the source order and lessThan would go unused.
    sort(0, Qt::AscendingOrder);
    setDynamicSortFilter(true);
}

GroupProxyModel::~GroupProxyModel() = default;

GroupProxyModel* GroupProxyModel::get()
{
    static GroupProxyModel* const proxy = [] {
        auto* const made = new GroupProxyModel;
        // The source is bound once, on the first call; a model installed later does not replace
        // it.
        made->setSourceModel(GroupModel::get());
        return made;
    }();
    return proxy;
}

bool GroupProxyModel::lessThan(QModelIndex const& left, QModelIndex const& right) const
{
    unsigned int const leftId = left.data(ArchiveObjectModel::ObjectIdRole).toUInt();
    unsigned int const rightId = right.data(ArchiveObjectModel::ObjectIdRole).toUInt();
    // "None" sorts before every group (and is never less than itself).
    if (leftId == 0xFFFFFFFFu || rightId == 0xFFFFFFFFu)
        return leftId == 0xFFFFFFFFu && rightId != 0xFFFFFFFFu;
    // By value of the digits, "Group 2" comes before "Group 10".
    return Gorvik::naturalOrdering(left.data(Qt::DisplayRole).toString(), right.data(Qt::DisplayRole).toString()) < 0;
}
