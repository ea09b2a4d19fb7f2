/*
 * Backs an editable table with a list of entries and a running total of their written bytes. Each
 * edit follows one path: drop the old refusal text, check that the list is readable and the
 * arguments fit, work out the byte total the edit would give, and pass it to fitsWhenWritten().
 * Only then are the list and total changed and the views told, and changed() starts the save
 * timer. While m_unreadableReason is set, edits stop at the first check and save() does nothing,
 * until startNewList() clears it.
 */
#include "direct_connect_model.h"

#include "direct_connect_files.h"

#include <os/debug.h>
#include <os/logging.h>

#include <QBrush>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace DirectConnect {

namespace {

// The written bytes of the entries alone, without the document around them.
template <typename Iterator>
qint64 directConnectEntryBytes(Iterator first, Iterator last)
{
    // An empty range gives 0, so a list cleared after a failed read starts with a total of 0.
    qint64 bytes = 0;
    for (; first != last; ++first)
        bytes += Serialisation::writtenSize(*first);
    return bytes;
}

} // namespace

Model::Model(QObject* parent, QString const& filePath)
    : QAbstractTableModel(parent),
      m_filePath(filePath.isEmpty() ? Serialisation::path(Entries()) : filePath),
      m_saveTimer(new QTimer(this))
{
    // The returned text is also the state: anything but an empty string makes isUnreadable() true.
    // Entries taken in before the failure are dropped below, so no partial list is shown.
    m_unreadableReason = readEntriesFile(m_entries, m_filePath);
    if (isUnreadable()) {
        m_entries.clear();
        Logging::_gLog(Logging::UserError,
                       QStringLiteral("The saved direct-connect list %1 could not be read: %2. It is kept as it is "
                                      "and not written until a new list is started.")
                           .arg(m_filePath, m_unreadableReason));
    }
    // The one count over the whole loaded list. From here on each edit adjusts the total or
    // replaces it, and must do so together with m_entries, or later size checks go wrong.
    m_entryBytes = directConnectEntryBytes(m_entries.begin(), m_entries.end());
    // Kept whole: every later save writes the whole list back.
    if (int(m_entries.size()) > MaximumEntries)
        _gDebugPrint("Direct-connect list %s: %d entries, of which the first %d are probed\n",
                     qPrintable(m_filePath), int(m_entries.size()), MaximumEntries);
    // Single shot, so one burst of changes leads to one write; the next change starts the timer
    // again.
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(SaveDelayMs);
    connect(m_saveTimer, &QTimer::timeout, this, [this] { save(); });
}

Model::~Model()
{
    // An active timer means a change has not been written yet. If it is not running, there is
    // nothing to flush and the file is left alone.
    if (m_saveTimer->isActive()) {
        m_saveTimer->stop();
        save();
    }
}

int Model::rowCount(QModelIndex const& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

int Model::columnCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant Model::data(QModelIndex const& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_entries.size()))
        return QVariant();
    Entry const& e = m_entries[std::size_t(index.row())];
    switch (index.column()) {
    case NameColumn:
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return e.name;
        return QVariant();
    case AddressColumn:
        if (role == Qt::DisplayRole)
            return QString::fromStdString(e.address().toString(false));
        // The editor gets the bare number, the same form that setData() takes back through
        // toUInt().
        if (role == Qt::EditRole)
            return uint(e.ip);
        if (role == Qt::BackgroundRole && !e.isComplete())
            return QBrush(Qt::darkRed);
        return QVariant();
    case PortColumn:
        // A missing port is shown as a word but edited as an invalid QVariant. setData() reads an
        // invalid value as "no override", so an untouched cell goes back unchanged.
        if (role == Qt::DisplayRole)
            return e.port ? QVariant(int(*e.port)) : QVariant(QCoreApplication::translate("Model", "Default"));
        if (role == Qt::EditRole)
            return e.port ? QVariant(int(*e.port)) : QVariant();
        if (role == Qt::BackgroundRole && e.port && *e.port < 1024)
            return QBrush(Qt::darkRed);
        return QVariant();
    default:
        return QVariant();
    }
}

bool Model::setData(QModelIndex const& index, QVariant const& value, int role)
{
    // Cleared before any check, so that a refusal for another reason does not leave the text of an
    // earlier size refusal standing.
    m_sizeRefusal.clear();
    if (isUnreadable() || role != Qt::EditRole || !index.isValid() || index.row() >= int(m_entries.size()))
        return false;
    Entry const& old = m_entries[std::size_t(index.row())];
    // The edit is made on a copy, so a refusal leaves the stored entry and its place in the
    // address index untouched.
    Entry edited = old;
    switch (index.column()) {
    case NameColumn: edited.name = value.toString(); break;
    case AddressColumn: edited.ip = value.toUInt(); break;
    case PortColumn:
        if (value.isValid())
            edited.port = quint16(value.toUInt());
        else
            edited.port.reset();
        break;
    default: break;
    }
    // Swaps one entry's share of the total: with 500 bytes in all, an old entry of 80 and an
    // edited one of 95, the new total is 515. This must come before modify(), because old refers
    // to the stored entry that modify() overwrites.
    qint64 const bytes = m_entryBytes - Serialisation::writtenSize(old) + Serialisation::writtenSize(edited);
    if (!fitsWhenWritten(bytes, qint64(m_entries.size())))
        return false;
    // modify() keeps the address index in step with the edited entry.
    m_entries.modify(m_entries.begin() + index.row(), [&](Entry& e) { e = edited; });
    m_entryBytes = bytes;
    emit dataChanged(index, index, {Qt::DisplayRole});
    changed();
    return true;
}

QVariant Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case NameColumn: return QCoreApplication::translate("Model", "Offline Name");
    case AddressColumn: return QCoreApplication::translate("Model", "IP Address");
    case PortColumn: return QCoreApplication::translate("Model", "Port");
    default: return QVariant();
    }
}

bool Model::insertRows(int row, int count, QModelIndex const& parent)
{
    m_sizeRefusal.clear();
    // A row equal to the size is allowed and means the end. Full lists are refused here, whereas
    // setEntries() and appendEntries() do not look at MaximumEntries.
    if (isUnreadable() || count != 1 || parent.isValid() || row < 0 || row > int(m_entries.size()) || isFull())
        return false;
    // With 5 rows, row 2 puts a copy of entry 2 at row 2 and moves the original to row 3, while
    // row 5 adds an empty entry.
    Entry const entry = row == int(m_entries.size()) ? Entry() : m_entries[std::size_t(row)];
    qint64 const bytes = m_entryBytes + Serialisation::writtenSize(entry);
    if (!fitsWhenWritten(bytes, qint64(m_entries.size()) + 1))
        return false;
    beginInsertRows(QModelIndex(), row, row);
    m_entries.insert(m_entries.begin() + row, entry);
    m_entryBytes = bytes;
    endInsertRows();
    changed();
    return true;
}

bool Model::removeRows(int row, int count, QModelIndex const& parent)
{
    m_sizeRefusal.clear();
    // A count below 1 has to be refused, since beginRemoveRows() needs a last row that is not
    // before the first.
    if (isUnreadable() || parent.isValid() || row < 0 || count < 1 || row + count > int(m_entries.size()))
        return false;
    auto const first = m_entries.begin() + row;
    auto const last = first + count;
    // A list read within the bound is written within it, but one whose
    // entries were read from shorter text than they are written as may not
    // be: what stays must still be read back.
    qint64 const bytes = m_entryBytes - directConnectEntryBytes(first, last);
    if (!fitsWhenWritten(bytes, qint64(m_entries.size()) - count))
        return false;
    // Qt takes the last row inclusively: row 3 with count 2 announces rows 3 to 4.
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    m_entries.erase(first, last);
    m_entryBytes = bytes;
    endRemoveRows();
    changed();
    return true;
}

Qt::ItemFlags Model::flags(QModelIndex const& index) const
{
    // Without the editable flag, views open no editor on a list that setData() would refuse to
    // change.
    if (!index.isValid() || isUnreadable())
        return QAbstractTableModel::flags(index);
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool Model::setEntries(Entries const& entries)
{
    m_sizeRefusal.clear();
    if (isUnreadable())
        return false;
    // Counted from zero and not from m_entryBytes, because the new entries replace the old ones.
    qint64 const bytes = directConnectEntryBytes(entries.begin(), entries.end());
    if (!fitsWhenWritten(bytes, qint64(entries.size())))
        return false;
    beginResetModel();
    m_entries = entries;
    m_entryBytes = bytes;
    endResetModel();
    changed();
    return true;
}

bool Model::appendEntries(Entries const& entries)
{
    m_sizeRefusal.clear();
    if (isUnreadable())
        return false;
    // Nothing to add counts as success. Going on would announce a last row before the first and
    // schedule a save without a change.
    if (entries.empty())
        return true;
    qint64 const bytes = m_entryBytes + directConnectEntryBytes(entries.begin(), entries.end());
    if (!fitsWhenWritten(bytes, qint64(m_entries.size() + entries.size())))
        return false;
    int const first = int(m_entries.size());
    // The new rows come after the present ones: 3 entries added to 10 are announced as rows 10 to
    // 12.
    beginInsertRows(QModelIndex(), first, first + int(entries.size()) - 1);
    for (Entry const& e : entries)
        m_entries.push_back(e);
    m_entryBytes = bytes;
    endInsertRows();
    changed();
    return true;
}

bool Model::isFull() const
{
    // At or above, not just equal, because a longer saved list is loaded whole.
    return int(m_entries.size()) >= MaximumEntries;
}

std::optional<Entry> Model::getEntry(int row) const
{
    if (row < 0 || row >= int(m_entries.size()))
        return std::nullopt;
    return m_entries[std::size_t(row)];
}

std::optional<QString> Model::name(NetAddress const& address) const
{
    // Index 1 is the container's view ordered by address, so no scan over the rows is needed. It
    // stays right only if entries are changed through the container, as setData() does with
    // modify().
    auto const& byAddress = m_entries.get<1>();
    auto const it = byAddress.find(address);
    if (it == byAddress.end())
        return std::nullopt;
    return it->name;
}

qint64 Model::writtenSize() const
{
    // Uses the running total, so the entries are not walked again.
    return Serialisation::writtenSize(m_entryBytes, qint64(m_entries.size()));
}

bool Model::fitsWhenWritten(qint64 entryBytes, qint64 count)
{
    // The limit is inclusive: a list written at exactly MaximumFileSize passes.
    if (Serialisation::writtenSize(entryBytes, count) <= MaximumFileSize)
        return true;
    m_sizeRefusal = QCoreApplication::translate("Model", "the connection list would be saved larger than %1 MiB, too "
                                                         "large to be read back")
                        .arg(MaximumFileSize / (1024 * 1024));
    return false;
}

bool Model::isSavePending() const
{
    return m_saveTimer->isActive();
}

void Model::setSaveDelay(int milliseconds)
{
    // If a write is pending, QTimer counts anew from now with the new delay.
    m_saveTimer->setInterval(milliseconds);
}

QString Model::startNewList()
{
    if (!isUnreadable())
        return QString();
    QString kept;
    // exists() follows links and answers false for one whose target is gone. The link still holds
    // the name, so it is asked for separately and moved aside too.
    QFile file(m_filePath);
    // Gone meanwhile (removed by hand): nothing is left to keep.
    if (file.exists() || QFileInfo(m_filePath).isSymLink()) {
        kept = keptUnreadablePath(m_filePath);
        // A rename never replaces a file that took the name meanwhile.
        if (!file.rename(kept))
            return QCoreApplication::translate("Model", "Unable to keep %1 as %2:\n%3.")
                .arg(m_filePath, kept, file.errorString());
        Logging::_gLog(Logging::UserLogFlag | 5,
                       QStringLiteral("The direct-connect list %1 that could not be read is kept as %2; a new list "
                                      "was started.")
                           .arg(m_filePath, kept));
    }
    // Reached only when the old file was moved or is gone; a failed rename returned above with the
    // model still locked. Clearing the reason inside the reset makes views ask for flags() again
    // and find the cells editable. changed() is not called, so no empty file is written yet.
    beginResetModel();
    m_unreadableReason.clear();
    m_keptUnreadableFile = kept;
    m_entries.clear();
    m_entryBytes = 0;
    endResetModel();
    return QString();
}

void Model::changed()
{
    // start() on a running timer begins the delay again: with the default delay, changes at 0 s
    // and 20 s give one write at 50 s.
    if (!isUnreadable())
        m_saveTimer->start();
}

void Model::save()
{
    // Never over a list that could not be read: it may be all the operator has.
    if (!isUnreadable())
        Serialisation::save(m_entries, m_filePath);
}

} // namespace DirectConnect
