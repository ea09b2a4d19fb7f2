#pragma once

#include "archive_read_limits.h"
#include "extraction_journal_entry.h"
#include "extraction_tally.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <vector>

// The program's side of an extraction that a reading process makes: the
// journal the process tells as it goes, kept as outside input (each entry
// checked as it comes, within the read's bounds, and the whole within a
// number of bytes), and what is done once the process ended without its
// answer. Before its commit began, what it made is removed; once it began
// (every file whole), the files not yet in place are put in place, so that
// a kill in the middle of the renames leaves the new set whole rather than
// a mix of new and old files; a commit the process stopped (a file that
// would not go in place) is not finished, and what it left is removed.
//
// Everything is done from the destination's own descriptor down, each
// folder opened without following a link, and only beneath it: a link in
// the destination, made by the process or there before, is never gone
// through. The destination itself is removed only when it was not there as
// the recovery was made, which is before the read begins. What the process
// tells is checked against the disk once its files are said to be in
// place: each file it put in place a regular file, and what lies beneath
// the destination that was not there before within the read's total
// (ExtractionTally); else the read failed, and what it made goes. Owned by
// one read; one thread.
class ExtractionRecovery
{
public:
    // maximumBytes: what the journal may hold in this process. Made before
    // the read begins: what lies beneath the destination then is not the
    // read's.
    ExtractionRecovery(QString const& destination, ArchiveReadLimits const& limits, qint64 maximumBytes);
    ~ExtractionRecovery();
    ExtractionRecovery(ExtractionRecovery const&) = delete;
    ExtractionRecovery& operator=(ExtractionRecovery const&) = delete;

    // One journal message; false with the cause when it is not what an
    // extraction within the bounds tells.
    bool take(QByteArray const& payload, QString& cause);
    // The process ended without its answer. True when its files are in
    // place whole (its commit had begun and is finished here); false when
    // what it made is removed, or (error set) when a file could not be put
    // in place or what is in place is not what a read makes (see settle()).
    bool recover(QString& error);
    // The process answered that its files are in place: true when they
    // are, each a regular file, and what it made is within the read's
    // total; else what it made is removed and false, error set.
    bool settle(QString& error);
    bool committing() const { return m_committing; }
    // What the process made is not to be finished whatever it told (it
    // did not do what it was asked): recover() removes it.
    void abandon() { m_committing = false; }

    // A journal message as the reading process writes it.
    static QByteArray payloadOf(ExtractionJournalEntry const& entry);

private:
    struct Node
    {
        qint32 parent;
        QByteArray name;
        // For a temporary file, the name it is put in place under.
        QByteArray finalName;
        quint8 kind;
    };

    bool refuse(QString const& text, QString& cause);
    // Whether what the journal put in place holds on the disk (settle());
    // the cause when not.
    bool holds(QString& cause);
    // The node at the components, made known as needed; -1 past the bound.
    qint32 nodeAt(QList<QByteArray> const& components, QString& cause);
    // The node's path relative to the destination (empty for the
    // destination itself).
    QByteArray pathOf(qint32 node) const;
    // A descriptor of the node's folder, held by the open way to it; -1
    // when it is missing, a link or not a folder.
    int folderDescriptor(qint32 node);
    void closeWay(std::size_t keep);

    QString m_destination;
    int m_pathBytes;
    int m_depth;
    quint64 m_entriesBound;
    qint64 m_maximumBytes;
    quint64 m_totalBytes;
    ExtractionTally m_tally;
    qint64 m_bytes = 0;
    quint64 m_entries = 0;
    bool m_committing = false;
    bool m_commitStopped = false;
    bool m_destinationMade = false;
    // Index 0 is the destination itself.
    std::vector<Node> m_nodes;
    QHash<QPair<qint32, QByteArray>, qint32> m_children;
    // The folders and files in the order the process told them.
    std::vector<qint32> m_told;
    std::vector<QPair<qint32, int>> m_way;
};
