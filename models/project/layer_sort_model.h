#pragma once

#include <QSortFilterProxyModel>

// Orders the layer rows by their stored stacking index; sorted descending,
// so that the topmost layer is the first row. Re-sorts whenever a row
// changes. Owned by the layer property model; GUI thread only.
class LayerSortModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit LayerSortModel(QObject* parent = nullptr);
    ~LayerSortModel() override;

protected:
    bool lessThan(QModelIndex const& left, QModelIndex const& right) const override;
};
