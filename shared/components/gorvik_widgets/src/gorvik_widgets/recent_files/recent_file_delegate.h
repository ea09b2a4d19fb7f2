#pragma once

#include <QAbstractItemDelegate>
#include <QFileIconProvider>

// Paints one entry of the recent-projects list: a large icon, the file name in
// bold, optionally the full path under it, and on the entry about to open by
// itself an "Auto-load in" countdown. Reads the roles of RecentFilesModel.
// GUI thread only.
class RecentFileDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    explicit RecentFileDelegate(QObject* parent = nullptr);

    void setPathVisible(bool visible);
    bool isPathVisible() const { return m_pathVisible; }

    void paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const override;
    QSize sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const override;

private:
    bool m_pathVisible = true;
    QFileIconProvider m_iconProvider;
};
