#pragma once

#include <QSortFilterProxyModel>

// The group list sorted for display: "None" first, then the groups in
// natural order of their names (runs of digits by value, letters by case).
// Sorts dynamically, so created and renamed groups move into place at once.
// The process-wide proxy over GroupModel::get() is made on first use and
// never deleted; GUI thread only.
class GroupProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit GroupProxyModel(QObject* parent = nullptr);
    ~GroupProxyModel() override;

    static GroupProxyModel* get();

protected:
    bool lessThan(QModelIndex const& left, QModelIndex const& right) const override;
};
