#pragma once

#include <QSortFilterProxyModel>

// The sorting and filtering view the start page puts over the processor's
// project list: by modification time newest first when sorted by the time
// role, otherwise by name in natural order (file2 before file10). Filters
// ignore letter case. GUI thread only.
class ProjectLibraryFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ProjectLibraryFilterModel(QObject* parent = nullptr);

protected:
    bool lessThan(QModelIndex const& left, QModelIndex const& right) const override;
};
