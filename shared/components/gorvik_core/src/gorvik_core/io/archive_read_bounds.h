#pragma once

#include "archive_read_limits.h"

#include <QString>
#include <QtGlobal>

// Keeps one read of an archive within its ArchiveReadLimits: each entry is
// checked when its header is met, and each block of data before it is
// written or read past, so that an archive past a bound costs no more than
// the bound whatever its headers declare. A refusal's text names the bound
// it met. Owned by the read; one thread.
class ArchiveReadBounds
{
public:
    // knownArchiveSize: the archive's bytes when known before reading (a
    // file), 0 for a stream, whose bytes read so far then count instead.
    ArchiveReadBounds(ArchiveReadLimits const& limits, quint64 knownArchiveSize);

    // The entry's name as stored, its depth (names in its cleaned path),
    // whether it is sparse and the data size it declares (-1: none).
    bool acceptEntry(QString const& name, int depth, bool sparse, qint64 declaredSize);
    // An entry whose data is only read past, never written: counted, and
    // the size it declares (-1: none) held against the byte bounds.
    bool passEntry(QString const& name, qint64 declaredSize);
    // After the last entry: what is unpacked from here on belongs to none.
    void endEntries() { m_entryName.clear(); }
    // Before bytes more are written or read past; storedRead is what was
    // read of the archive so far.
    bool acceptBytes(quint64 bytes, quint64 storedRead);
    // Before the tar reader is handed more of its stream, of which it went
    // through streamBytes so far, as unpacked: its entries' data, which the
    // calls above count, and their headers. Some headers the reader takes
    // whole, and as many as it meets, before their entry reaches the calls
    // above (pax extended and global headers, GNU long names and link
    // targets): the stream counts against the byte bounds as well, beyond
    // what the headers of as many entries as the bounds accept may hold.
    bool acceptStream(quint64 streamBytes, quint64 storedRead);

    // A link's target as the archive library holds it (null: none), held
    // to the path bound before it is converted, copied or joined to a
    // folder; name is the link's own.
    bool acceptLinkTarget(QString const& name, char const* target);

    QString refusal() const { return m_refusal; }

    // A name as a refusal quotes it: its first 40 bytes, since the name may
    // be as long as the archive likes.
    static QString quotedName(QString const& name);
    // The refusal of a sparse entry, under its name as stored.
    static QString sparseRefusal(QString const& name);

private:
    bool countEntry(QString const& name);
    bool acceptDeclared(qint64 declaredSize);
    // A stream's size is known only as it is read, so what its entries
    // declare is checked against the total bound only. The refusal names
    // the entry when one is given.
    bool refuseBytes(quint64 total, quint64 archiveSize, bool checkExpansion, QString const& entryName);
    // What the tar stream may hold besides the entries' data: the headers
    // of the entries met so far and of the one being read, and the end of
    // the archive.
    quint64 streamStructureBound() const;
    // What the read may unpack for an archive of the given size.
    quint64 expansionBound(quint64 archiveSize) const;

    ArchiveReadLimits m_limits;
    quint64 m_knownArchiveSize;
    quint64 m_entries = 0;
    quint64 m_unpacked = 0;
    QString m_entryName;
    QString m_refusal;
};
