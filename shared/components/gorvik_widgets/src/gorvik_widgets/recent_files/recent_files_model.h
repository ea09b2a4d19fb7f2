#pragma once

#include <QAbstractListModel>

class RecentFiles;

// Shows a recent-file list, one row per path (most recent first), or a single
// "Browse for an existing file..." row while the list is empty. Row 0 can
// carry an auto-load countdown for its delegate. The list is not owned and
// must outlive the model. GUI thread only.
class RecentFilesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        PathRole = Qt::UserRole + 1,
        CountdownRole = Qt::UserRole + 2,
    };

    explicit RecentFilesModel(RecentFiles* files, QObject* parent = nullptr);
    ~RecentFilesModel() override;

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    // CountdownRole is accepted on row 0 only.
    bool setData(QModelIndex const& index, QVariant const& value, int role = Qt::EditRole) override;
    // Removes the rows' paths from the list (and so from a persistent store).
    bool removeRows(int row, int count, QModelIndex const& parent = QModelIndex()) override;

private:
    RecentFiles* m_files;
    unsigned int m_countdown = 0;
};
