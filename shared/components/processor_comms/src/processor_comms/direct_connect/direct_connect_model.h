#pragma once

#include "direct_connect_entry.h"

#include <QAbstractTableModel>

#include <optional>

class QTimer;

namespace DirectConnect {

// The operator's editable table of direct-connect entries (name, address,
// port override). Loads the entries file when made and writes it 30 s after
// the last of a burst of changes, and at destruction when a write is still
// due. Rows are added (insertRows) only while the list holds fewer than
// MaximumEntries; a longer saved list is kept and written back whole.
// A saved list that cannot be read is never written over: the model then
// holds no entry and takes no edit until the operator starts a new list,
// which first keeps the old file beside it under a free name. Nor is a list
// written that its reader would refuse: a change that would take the written
// file past MaximumFileSize is refused, and says why (sizeRefusal).
// Owned by the remote processor communications; GUI thread only.
class Model : public QAbstractTableModel
{
public:
    enum Column { NameColumn, AddressColumn, PortColumn, ColumnCount };
    static constexpr int SaveDelayMs = 30000;

    // filePath: the entries file (empty: the one in the local data folder).
    explicit Model(QObject* parent = nullptr, QString const& filePath = QString());
    ~Model() override;

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    bool setData(QModelIndex const& index, QVariant const& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // One row at a time: at the end an empty entry, on a row a copy of it.
    // Refused once the list holds MaximumEntries.
    bool insertRows(int row, int count, QModelIndex const& parent = QModelIndex()) override;
    bool removeRows(int row, int count, QModelIndex const& parent = QModelIndex()) override;
    Qt::ItemFlags flags(QModelIndex const& index) const override;

    // Both take every entry given (the page refuses an import past
    // MaximumEntries before it gets here), or none: false when the list
    // cannot be read, or would be written too large to be read back.
    bool setEntries(Entries const& entries);
    bool appendEntries(Entries const& entries);
    // Whether the list holds MaximumEntries or more: it takes no new rows.
    bool isFull() const;
    Entries const& entries() const { return m_entries; }
    std::optional<Entry> getEntry(int row) const;
    // The name of an entry with that address (the first in address order).
    std::optional<QString> name(NetAddress const& address) const;

    // Why the saved list could not be read when the model was made (words
    // that follow "could not be read: "); empty when it was read or missing.
    // While it is set every edit is refused and the file is never written.
    QString const& unreadableReason() const { return m_unreadableReason; }
    bool isUnreadable() const { return !m_unreadableReason.isEmpty(); }
    QString const& filePath() const { return m_filePath; }
    // Keeps the file that could not be read beside it (keptUnreadablePath)
    // and starts an empty list, saved as any other from its first change.
    // Answers an error text, empty on success; on failure nothing changes.
    QString startNewList();
    // Where startNewList kept the file that could not be read; empty before
    // (and when that file had gone by then).
    QString const& keptUnreadableFile() const { return m_keptUnreadableFile; }

    // The bytes of the entries file written from the list as it stands.
    qint64 writtenSize() const;
    // Why the last change asked of the model was refused because the list,
    // written with it, would be larger than MaximumFileSize and so not be
    // read back (words that follow "The change was not made: "); empty when
    // the last change asked was made, or refused for another reason.
    QString const& sizeRefusal() const { return m_sizeRefusal; }

    bool isSavePending() const;
    // For tests: the delay before a change is written.
    void setSaveDelay(int milliseconds);

private:
    // Whether a list of count entries whose own written bytes add up to
    // entryBytes is written within MaximumFileSize; sets sizeRefusal.
    bool fitsWhenWritten(qint64 entryBytes, qint64 count);
    void changed();
    void save();

    Entries m_entries;
    // The written bytes of the entries, kept with every change.
    qint64 m_entryBytes = 0;
    QString m_sizeRefusal;
    QString m_filePath;
    QString m_unreadableReason;
    QString m_keptUnreadableFile;
    QTimer* m_saveTimer;
};

} // namespace DirectConnect
