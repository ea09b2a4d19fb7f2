/*
 * Mirrors a remote list into a Qt model: each incoming edit turns rows into entries, weeds out
 * repeats, and changes the stored entries between Qt's begin and end calls so that attached views
 * stay in step. The entry vector holds the rows in order, while two sets repeat its names and
 * paths for quick membership tests, so an edit must keep all three in agreement. A single
 * process-wide instance is created and deleted through static functions, and lookups by name or
 * path scan the vector.
 */
#include "processor_firmware_library.h"

#include <algorithm>

namespace {

ProcessorFirmwareLibrary* s_firmwareLibraryInstance = nullptr;

QString displayText(SharedItemModelClient::Column const& column)
{
    // A column without the display role gives an empty string, so a missing name is treated as an
    // empty name and not as an error.
    auto const it = column.find(Qt::DisplayRole);
    return it == column.end() ? QString() : it->second.toString();
}

// A row of the processor's list: the file's name in column 0 (it is its path
// too) and its version's text in column 1. A row of another shape gives an
// empty entry.
ProcessorFirmwareLibrary::Entry entryFromRow(SharedItemModelClient::Row const& row)
{
    ProcessorFirmwareLibrary::Entry entry;
    if (row.size() != 2)
        return entry;
    entry.name = displayText(row[0]);
    entry.path = entry.name;
    entry.version = SoftwareVersion::fromString(displayText(row[1]));
    return entry;
}

} // namespace

ProcessorFirmwareLibrary::ProcessorFirmwareLibrary(QObject* parent)
    : QAbstractListModel(parent)
{
}

ProcessorFirmwareLibrary::~ProcessorFirmwareLibrary()
{
    // The constructor is public, so other instances can exist; only the registered one may clear
    // the pointer.
    if (s_firmwareLibraryInstance == this)
        s_firmwareLibraryInstance = nullptr;
}

void ProcessorFirmwareLibrary::initialise()
{
    if (!s_firmwareLibraryInstance)
        s_firmwareLibraryInstance = new ProcessorFirmwareLibrary;
}

void ProcessorFirmwareLibrary::cleanup()
{
    delete s_firmwareLibraryInstance;
    s_firmwareLibraryInstance = nullptr;
}

ProcessorFirmwareLibrary* ProcessorFirmwareLibrary::instance()
{
    return s_firmwareLibraryInstance;
}

bool ProcessorFirmwareLibrary::firmwareExists(QString const& name) const
{
    return m_names.contains(name);
}

int ProcessorFirmwareLibrary::indexOfName(QString const& name) const
{
    auto const it = std::find_if(m_entries.begin(), m_entries.end(), [&](Entry const& e) { return e.name == name; });
    return it == m_entries.end() ? -1 : int(it - m_entries.begin());
}

int ProcessorFirmwareLibrary::indexOfPath(QString const& path) const
{
    auto const it = std::find_if(m_entries.begin(), m_entries.end(), [&](Entry const& e) { return e.path == path; });
    return it == m_entries.end() ? -1 : int(it - m_entries.begin());
}

int ProcessorFirmwareLibrary::rowCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int ProcessorFirmwareLibrary::columnCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ProcessorFirmwareLibrary::data(QModelIndex const& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount() || index.column() < 0
        || index.column() >= columnCount())
        return QVariant();
    Entry const& entry = m_entries[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? QVariant(entry.name) : QVariant(entry.version.toString(false));
    case PathRole:
        return entry.path;
    case VersionRole:
        return QVariant::fromValue(entry.version);
    default:
        return QVariant();
    }
}

std::vector<ProcessorFirmwareLibrary::Entry> ProcessorFirmwareLibrary::newEntries(Rows const& rows) const
{
    // The stored sets are not updated until the insertion is announced, so repeats within one
    // batch need sets of their own: with a listed, rows a, b, b yield just b.
    std::vector<Entry> entries;
    QSet<QString> names;
    QSet<QString> paths;
    for (Row const& row : rows) {
        Entry entry = entryFromRow(row);
        if (m_names.contains(entry.name) || m_paths.contains(entry.path) || names.contains(entry.name)
            || paths.contains(entry.path))
            continue;
        names.insert(entry.name);
        paths.insert(entry.path);
        entries.push_back(std::move(entry));
    }
    return entries;
}

void ProcessorFirmwareLibrary::handleInsertedRows(int row, Rows const& rows)
{
    if (row < 0 || row > rowCount())
        return;
    // Views hear of exactly the rows that are added: duplicates are weeded
    // out before anything is announced.
    std::vector<Entry> entries = newEntries(rows);
    if (entries.empty())
        return;
    // Qt takes the last row inclusively: two entries at row 3 are announced as rows 3 to 4.
    beginInsertRows(QModelIndex(), row, row + int(entries.size()) - 1);
    for (Entry const& entry : entries) {
        m_names.insert(entry.name);
        m_paths.insert(entry.path);
    }
    m_entries.insert(m_entries.begin() + row, std::make_move_iterator(entries.begin()),
                     std::make_move_iterator(entries.end()));
    endInsertRows();
}

void ProcessorFirmwareLibrary::handleRemovedRows(int row, int count)
{
    if (row < 0 || row >= rowCount() || count <= 0)
        return;
    // Added in 64 bits so that a huge count cannot overflow int; with 5 rows, row 3 and count 10,
    // min(13, 5) - 1 gives last row 4.
    int const last = int(std::min<qint64>(qint64(row) + count, rowCount())) - 1;
    beginRemoveRows(QModelIndex(), row, last);
    auto const first = m_entries.begin() + row;
    auto const end = m_entries.begin() + last + 1;
    // Runs before the erase, which invalidates these iterators; as names and paths are unique,
    // dropping them cannot unlist a remaining row.
    for (auto it = first; it != end; ++it) {
        m_names.remove(it->name);
        m_paths.remove(it->path);
    }
    m_entries.erase(first, end);
    endRemoveRows();
}

void ProcessorFirmwareLibrary::handleModelReset(Rows const& rows)
{
    beginResetModel();
    m_entries.clear();
    // Both sets must be emptied before newEntries(), which would otherwise drop the rows whose
    // name or path was in the old list.
    m_names.clear();
    m_paths.clear();
    m_entries = newEntries(rows);
    for (Entry const& entry : m_entries) {
        m_names.insert(entry.name);
        m_paths.insert(entry.path);
    }
    endResetModel();
}
