#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Looks through the stream of a tar archive, as it is handed to the archive
// library, for what makes the library build a sparse file's map in memory
// while it reads an entry's header, some 48 bytes for each pair of the map
// however few bytes the archive spends on it: a header of the old GNU kind
// (type 'S', or a GNU header whose sparse area is filled), and pax records
// of the GNU sparse formats or of Solaris holes. No writer of ours makes a
// sparse file. The library's headers lie at whole blocks of the stream, so
// every such block that holds a header by its checksum is looked at,
// whatever the blocks before it declare: an entry whose size or type is read
// differently here than by the library cannot hide one. The pax records of
// every such header are looked through for the keys, by their bytes.
// Owned by one read of an archive; one thread.
class TarSparseScan
{
public:
    // The next bytes of the stream; false once a sparse entry was found.
    bool feed(char const* data, qint64 length);
    QString refusal() const { return m_refusal; }

private:
    static constexpr int BlockSize = 512;
    // What a key may leave in one block for the next: one byte short of
    // the longest key.
    static constexpr int TailSize = 12;

    void checkBlock(char const* block);
    void lookThroughRecords(char const* data, int length);

    char m_block[BlockSize];
    int m_filled = 0;
    // Bytes of pax records still to look through, of every pax header met.
    quint64 m_recordsLeft = 0;
    // The end of the records looked through so far, for a key cut between
    // two blocks.
    QByteArray m_tail;
    // The entry that the pax records being looked through belong to.
    QString m_recordsEntry;
    QString m_refusal;
};
