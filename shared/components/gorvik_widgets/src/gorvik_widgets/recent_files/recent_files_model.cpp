/*
 * Maps row numbers straight to positions in the recent-file list and keeps no copy of the paths.
 * When the list is empty it still reports one row, which data() turns into the browse entry, so
 * rowCount() and data() must agree on that case. Changes of the list reach the views as a full
 * model reset, except in removeRows(), which silences the list and announces the rows itself.
 */
#include "recent_files_model.h"

#include "recent_files.h"

#include <QFileInfo>
#include <QIcon>
#include <QSignalBlocker>

RecentFilesModel::RecentFilesModel(RecentFiles* files, QObject* parent)
    : QAbstractListModel(parent)
    , m_files(files)
{
    connect(m_files, &RecentFiles::changed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

RecentFilesModel::~RecentFilesModel() = default;

int RecentFilesModel::rowCount(QModelIndex const& parent) const
{
    if (parent.isValid())
        return 0;
    return qMax(m_files->count(), 1);
}

QVariant RecentFilesModel::data(QModelIndex const& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    bool const browseRow = m_files->count() == 0;
    switch (role) {
    case Qt::DisplayRole:
        if (browseRow)
            return tr("Browse for an existing file...");
        return QFileInfo((*m_files)[index.row()]).fileName();
    case Qt::DecorationRole:
        if (browseRow)
            return QIcon(QStringLiteral(":/icons/32x32/open_project.png"));
        return QVariant();
    case PathRole:
        return browseRow ? QString() : (*m_files)[index.row()];
    case CountdownRole:
        // Zero stands for no countdown: the invalid variant makes the delegate leave out the
        // column.
        if (index.row() == 0 && m_countdown != 0)
            return m_countdown;
        return QVariant();
    default:
        return QVariant();
    }
}

bool RecentFilesModel::setData(QModelIndex const& index, QVariant const& value, int role)
{
    if (role != CountdownRole)
        return QAbstractListModel::setData(index, value, role);
    if (!index.isValid() || index.row() != 0)
        return false;
    m_countdown = value.toUInt();
    emit dataChanged(index, index);
    return true;
}

bool RecentFilesModel::removeRows(int row, int count, QModelIndex const& parent)
{
    // A range outside the paths would leave the model and its views disagreeing.
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_files->count())
        return false;
    // The paths are copied out first because each removal shifts the positions behind it: after
    // removing row 1 of A, B, C, D, position 2 holds D and no longer C.
    QStringList doomed;
    for (int i = row; i < row + count; ++i)
        doomed.append((*m_files)[i]);

    // The list's own change signal would reset the model in the middle.
    QSignalBlocker const blocker(m_files);
    beginRemoveRows(parent, row, row + count - 1);
    for (QString const& path : doomed)
        m_files->removePath(path);
    endRemoveRows();
    return true;
}
