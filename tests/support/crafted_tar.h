#pragma once

#include "archive_bytes_writer.h"

#include <QByteArray>
#include <QtGlobal>

#include <utility>
#include <vector>

#include <archive.h>
#include <archive_entry.h>

// Tar archives that no writer of ours makes, written through the archive
// library, each after `prefix` (a file's header) and gzip-compressed when
// asked.

namespace CraftedTar {

// A writer that appends to bytes: a pax tar, or the raw bytes of one entry.
inline struct archive* open(QByteArray& bytes, bool gzip, bool raw = false)
{
    struct archive* writer = archive_write_new();
    if (raw)
        archive_write_set_format_raw(writer);
    else
        archive_write_set_format_pax_restricted(writer);
    if (gzip)
        archive_write_add_filter_gzip(writer);
    else
        archive_write_add_filter_none(writer);
    archive_write_set_bytes_in_last_block(writer, 1);
    openArchiveWriterInto(writer, bytes);
    return writer;
}

inline void close(struct archive* writer)
{
    archive_write_close(writer);
    archive_write_free(writer);
}

// The header block with its checksum set for what it holds.
inline QByteArray withChecksum(QByteArray block)
{
    block.replace(148, 8, QByteArray(8, ' '));
    unsigned int sum = 0;
    for (char const c : block)
        sum += (unsigned char)c;
    block.replace(148, 8, QByteArray::number(sum, 8).rightJustified(6, '0') + QByteArray("\0 ", 2));
    return block;
}

// One 512-byte tar header of the type flag, declaring `size` bytes of body:
// POSIX ustar, or the GNU variant when asked. Written by hand, as the
// archive library writes no body for what it knows to have none.
inline QByteArray headerBlock(QByteArray const& name, char type, qint64 size, QByteArray const& link = {},
                              bool gnu = false)
{
    QByteArray block(512, '\0');
    auto const put = [&block](int at, QByteArray const& field) { block.replace(at, field.size(), field); };
    put(0, name.left(99));
    put(100, "0000644");
    put(108, "0000000");
    put(116, "0000000");
    put(124, QByteArray::number(size, 8).rightJustified(11, '0'));
    put(136, "00000000000");
    block[156] = type;
    put(157, link.left(99));
    put(257, gnu ? QByteArray("ustar  ", 8) : QByteArray("ustar\0" "00", 8));
    return withChecksum(block);
}

// The bytes followed by NULs up to a whole number of 512-byte blocks.
inline QByteArray padded(QByteArray bytes)
{
    return bytes + QByteArray(int((512 - bytes.size() % 512) % 512), '\0');
}

// One pax record, "<length> <key>=<value>\n", whose length counts itself.
inline QByteArray paxRecord(QByteArray const& key, QByteArray const& value)
{
    QByteArray const record = " " + key + "=" + value + "\n";
    int length = record.size() + 1;
    while (QByteArray::number(length).size() + record.size() != length)
        ++length;
    return QByteArray::number(length) + record;
}

// A pax extended header of the records, under the name the tools give it.
inline QByteArray paxHeader(QByteArray const& records, QByteArray const& entryName)
{
    return padded(headerBlock("PaxHeader/" + entryName, 'x', records.size()) + records);
}

// A GNU header of the type flag whose sparse area holds the map of
// (offset, size) pairs (four at most), of a file of `realSize` bytes that
// stores `size` of them: the old GNU form of a sparse file.
inline QByteArray gnuSparseHeader(QByteArray const& name, char type, qint64 size,
                                  std::vector<std::pair<qint64, qint64>> const& map, qint64 realSize)
{
    QByteArray block = headerBlock(name, type, size, {}, true);
    auto const octal = [](qint64 value) { return QByteArray::number(value, 8).rightJustified(11, '0'); };
    for (size_t i = 0; i < map.size() && i < 4; ++i) {
        block.replace(386 + 24 * int(i), 11, octal(map[i].first));
        block.replace(398 + 24 * int(i), 11, octal(map[i].second));
    }
    block.replace(483, 11, octal(realSize));
    return withChecksum(block);
}

// A pax extended header that gives the next entry a body of `size` bytes,
// whatever its type.
inline QByteArray paxSizeHeader(qint64 size)
{
    QByteArray const body = paxRecord("size", QByteArray::number(size));
    return padded(headerBlock("PaxHeader", 'x', body.size()) + body);
}

// A header that the tar reader takes whole, body and all, while it reads
// the next entry's header: of the type flag 'x' (pax extended header) or
// 'g' (pax global header), whose body is one record of `bytes` in all that
// no reader heeds, or 'L' (GNU long name) or 'K' (GNU long link target),
// whose body is `name` followed by NULs up to `bytes`.
inline QByteArray specialHeader(char type, int bytes, QByteArray const& name)
{
    bool const pax = type == 'x' || type == 'g';
    QByteArray body;
    if (pax) {
        QByteArray const empty = paxRecord("comment", {});
        body = paxRecord("comment", QByteArray(bytes - empty.size() - 1, 'c'));
    } else {
        body = name + QByteArray(bytes - name.size(), '\0');
    }
    return padded(headerBlock(pax ? "PaxHeader" : "././@LongLink", type, body.size(), {}, !pax) + body);
}

// The bytes gzip-compressed, as one stream.
inline QByteArray gzipped(QByteArray const& bytes)
{
    QByteArray out;
    struct archive* writer = open(out, true, true);
    struct archive_entry* entry = archive_entry_new();
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_size(entry, bytes.size());
    archive_write_header(writer, entry);
    archive_write_data(writer, bytes.constData(), size_t(bytes.size()));
    archive_entry_free(entry);
    close(writer);
    return out;
}

} // namespace CraftedTar

// A gzip-compressed tar archive of one entry, of the tar type flag, that
// carries a body of `body` zeros, given by a pax header when `pax` (a link
// or a folder then has a body as a file would), else by its own header. No
// writer of ours gives anything but a file a body; the archive library
// unpacks it all the same to reach what follows.
inline QByteArray craftedBodyTar(QByteArray const& name, char type, qint64 body, bool pax,
                                 QByteArray const& link = {}, bool gnu = false)
{
    QByteArray tar = pax ? CraftedTar::paxSizeHeader(body) : QByteArray();
    tar += CraftedTar::headerBlock(name, type, body, link, gnu);
    tar += QByteArray(int((body + 511) / 512 * 512) + 1024, '\0');
    return CraftedTar::gzipped(tar);
}

// A gzip-compressed (when asked) tar archive of `entries` empty entries,
// "entry0", "entry1" and so on, each behind `headers` special headers of
// the type flag (see CraftedTar::specialHeader) of `bytes` each: a few
// bytes of input for each megabyte that the tar reader takes in. Behind
// 'K' headers the entries are symbolic links to "target" beside them, else
// files; 'L' and 'K' headers carry the entry's own name or target, the
// last one being the one that holds.
inline QByteArray craftedSpecialHeadersTar(char type, int entries, int headers, int bytes, bool gzip = true)
{
    QByteArray tar;
    for (int i = 0; i < entries; ++i) {
        QByteArray const name = "entry" + QByteArray::number(i);
        tar += CraftedTar::specialHeader(type, bytes, type == 'K' ? QByteArray("target") : name).repeated(headers);
        tar += type == 'K' ? CraftedTar::headerBlock(name, '2', 0, "target") : CraftedTar::headerBlock(name, '0', 0);
    }
    tar += QByteArray(1024, '\0');
    return gzip ? CraftedTar::gzipped(tar) : tar;
}

// A gzip-compressed tar archive of one small file, whose compressed stream
// goes on past the archive's end with `trailing` zeros.
inline QByteArray craftedTrailingZerosTar(qint64 trailing)
{
    QByteArray tar = CraftedTar::headerBlock("file", '0', 1) + QByteArray(512, '\0');
    tar[512] = 'x';
    tar += QByteArray(1024 + int(trailing), '\0');
    return CraftedTar::gzipped(tar);
}

// A tar archive whose one regular file is
// sparse: it declares `size` bytes but stores only its first 512, the rest
// being a hole, as the tools write files with holes and as no writer of ours
// ever does. A few hundred bytes that unpack to `size` bytes of zeros for a
// reader that fills holes. The archive follows `prefix` (a file's header).
inline QByteArray craftedSparseTar(char const* name, qint64 size, bool gzip, QByteArray const& prefix = {})
{
    QByteArray bytes = prefix;
    struct archive* writer = CraftedTar::open(bytes, gzip);
    struct archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name);
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, size);
    archive_entry_sparse_add_entry(entry, 0, 512);
    archive_write_header(writer, entry);
    QByteArray const data(512, 'x');
    archive_write_data(writer, data.constData(), size_t(data.size()));
    archive_entry_free(entry);
    CraftedTar::close(writer);
    return bytes;
}

// A tar archive of `count` symbolic links to "target" beside them: entries
// that cost a reader nothing to extract, as many as one likes.
inline QByteArray craftedLinksTar(int count, bool gzip, QByteArray const& prefix = {})
{
    QByteArray bytes = prefix;
    struct archive* writer = CraftedTar::open(bytes, gzip);
    struct archive_entry* entry = archive_entry_new();
    for (int i = 0; i < count; ++i) {
        archive_entry_clear(entry);
        archive_entry_set_pathname(entry, QByteArray("link" + QByteArray::number(i)).constData());
        archive_entry_set_filetype(entry, AE_IFLNK);
        archive_entry_set_perm(entry, 0777);
        archive_entry_set_symlink(entry, "target");
        archive_write_header(writer, entry);
    }
    archive_entry_free(entry);
    CraftedTar::close(writer);
    return bytes;
}
