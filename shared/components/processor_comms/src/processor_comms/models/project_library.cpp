/*
 * Keeps a Qt list model of named projects with their times, filled in two ways: remote edits are
 * replayed at the positions given, while local additions sort the whole list by name again.
 * Incoming rows are first reduced to entries, then stored between Qt's begin and end calls. Local
 * additions and deletions find their row through one scan that ignores letter case, whereas
 * replayed edits work by position alone.
 */
#include "project_library.h"

#include <QFileInfo>

#include <algorithm>

namespace {

ProjectLibrary* s_projectLibraryInstance = nullptr;

} // namespace

ProjectLibrary::ProjectLibrary(QObject* parent)
    : QAbstractListModel(parent)
{
}

ProjectLibrary::~ProjectLibrary()
{
    if (s_projectLibraryInstance == this)
        s_projectLibraryInstance = nullptr;
}

void ProjectLibrary::initialise()
{
    if (!s_projectLibraryInstance)
        s_projectLibraryInstance = new ProjectLibrary;
}

ProjectLibrary* ProjectLibrary::instance()
{
    return s_projectLibraryInstance;
}

int ProjectLibrary::indexOf(QString const& name) const
{
    auto const it = std::find_if(m_entries.begin(), m_entries.end(), [&](Entry const& e) {
        return e.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return it == m_entries.end() ? -1 : int(it - m_entries.begin());
}

int ProjectLibrary::rowCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant ProjectLibrary::data(QModelIndex const& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount() || index.column() != 0)
        return QVariant();
    Entry const& entry = m_entries[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return entry.name;
    case ModifiedRole:
        return entry.modified;
    default:
        return QVariant();
    }
}

void ProjectLibrary::addProject(QString const& path)
{
    // The whole path serves as the name; the time is read from the local file system and is
    // invalid if no such file exists.
    addProjectInternal(path, QFileInfo(path).lastModified());
}

void ProjectLibrary::addProjectInternal(QString const& name, QDateTime const& time)
{
    int const row = indexOf(name);
    // With Show listed, adding Show returns here, while adding show overwrites that row.
    if (row != -1 && m_entries[std::size_t(row)].name == name)
        return;
    // Sorting can move any row, so views get a full reset and not a single insertion.
    beginResetModel();
    if (row == -1)
        m_entries.push_back({name, time});
    else
        m_entries[std::size_t(row)] = {name, time};
    // The comparison is case-sensitive, so Zeta sorts before alpha.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](Entry const& a, Entry const& b) { return a.name < b.name; });
    endResetModel();
}

QStringList ProjectLibrary::deleteProjects(QStringList const& names, MessageHandler* /*messages*/)
{
    for (QString const& name : names) {
        // Looked up anew for each name because a removal shifts the rows after it.
        int const row = indexOf(name);
        if (row == -1)
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        m_entries.erase(m_entries.begin() + row);
        endRemoveRows();
    }
    return names;
}

std::vector<ProjectLibrary::Entry> ProjectLibrary::entriesFromRows(Rows const& rows)
{
    std::vector<Entry> entries;
    for (Row const& row : rows) {
        if (row.empty())
            continue;
        // Only the first column is read; further ones are ignored.
        Column const& column = row.front();
        auto const name = column.find(NameRole);
        auto const modified = column.find(ModifiedRole);
        // The processor always sends both; a row missing either is as
        // unusable as one without roles.
        if (name == column.end() || modified == column.end())
            continue;
        entries.push_back({name->second.toString(), modified->second.toDateTime()});
    }
    return entries;
}

void ProjectLibrary::handleInsertedRows(int row, Rows const& rows)
{
    if (row < 0 || row > rowCount())
        return;
    // Skipped rows are worked out first, so views hear of exactly the rows
    // that arrive.
    std::vector<Entry> entries = entriesFromRows(rows);
    // Qt needs a last row no smaller than the first, so an empty insertion is not announced.
    if (entries.empty())
        return;
    beginInsertRows(QModelIndex(), row, row + int(entries.size()) - 1);
    m_entries.insert(m_entries.begin() + row, std::make_move_iterator(entries.begin()),
                     std::make_move_iterator(entries.end()));
    endInsertRows();
}

void ProjectLibrary::handleRemovedRows(int row, int count)
{
    if (row < 0 || row >= rowCount() || count <= 0)
        return;
    // With 4 rows, row 2 and count 1, min(3, 4) - 1 gives last row 2; the 64-bit sum keeps a huge
    // count from overflowing.
    int const last = int(std::min<qint64>(qint64(row) + count, rowCount())) - 1;
    beginRemoveRows(QModelIndex(), row, last);
    m_entries.erase(m_entries.begin() + row, m_entries.begin() + last + 1);
    endRemoveRows();
}

void ProjectLibrary::handleModelReset(Rows const& rows)
{
    beginResetModel();
    // The given order is kept; no sorting takes place here.
    m_entries = entriesFromRows(rows);
    endResetModel();
}
