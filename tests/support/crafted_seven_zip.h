#pragma once

#include "archive_bytes_writer.h"

#include <QByteArray>
#include <QtGlobal>

#include <utility>
#include <vector>

#include <archive.h>
#include <archive_entry.h>
#include <lzma.h>
#include <zlib.h>

// 7-Zip archives that no writer of ours makes. Written by hand: the entries'
// data stored as it is (the copy coder) in one folder, the header plain or
// packed with LZMA2 as the tools pack it, so that a test may change any
// field of it; or through the archive library, for what it packs small.

namespace CraftedSevenZip {

// Unix modes in the high 16 bits, as the tools on unix store them.
constexpr quint32 fileAttributes = 0x8000u | (0100644u << 16);
constexpr quint32 folderAttributes = 0x8000u | 0x10u | (0040755u << 16);
constexpr quint32 linkAttributes = 0x8000u | (0120777u << 16);
constexpr quint32 reparsePointAttributes = 0x400u;

struct Entry {
    QByteArray name; // ASCII
    QByteArray data;
    bool hasData = true; // false: an empty file or a folder, which has no stream
    quint32 attributes = fileAttributes;
};

// A 7-Zip number: the count of bytes that follow in the first byte's high bits.
inline QByteArray number(quint64 value)
{
    QByteArray bytes;
    uchar first = 0;
    uchar mask = 0x80;
    int i = 0;
    for (; i < 8; ++i) {
        if (value < (quint64(1) << (7 * (i + 1))))
            break;
        first |= mask;
        mask >>= 1;
    }
    if (i == 8) {
        bytes.append(char(0xFF));
    } else {
        first |= uchar(value >> (8 * i));
        bytes.append(char(first));
    }
    for (int b = 0; b < i; ++b)
        bytes.append(char(value >> (8 * b)));
    return bytes;
}

inline QByteArray fixed(quint64 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char(value >> (8 * i)));
    return out;
}

inline quint32 crcOf(QByteArray const& bytes)
{
    return quint32(crc32(0, reinterpret_cast<Bytef const*>(bytes.constData()), uInt(bytes.size())));
}

// The data of the entries that have it, one after the other.
inline QByteArray packedData(std::vector<Entry> const& entries)
{
    QByteArray data;
    for (Entry const& entry : entries)
        data += entry.hasData ? entry.data : QByteArray();
    return data;
}

// The main streams of the entries' data, which lies at the start of the
// packed streams, from the id 0x04 to its end; empty when no entry has data.
inline QByteArray streamsInfo(std::vector<Entry> const& entries)
{
    std::vector<Entry const*> streamed;
    for (Entry const& entry : entries) {
        if (entry.hasData)
            streamed.push_back(&entry);
    }
    if (streamed.empty())
        return {};
    quint64 const size = quint64(packedData(entries).size());
    QByteArray h = QByteArray("\x04\x06", 2) + number(0) + number(1) + '\x09' + number(size) + '\0';
    // One folder of one coder, the copy coder (id 0x00).
    h += QByteArray("\x07\x0B\x01\x00\x01\x01\x00\x0C", 8) + number(size) + '\0';
    h += QByteArray("\x08\x0D", 2) + number(streamed.size()) + '\x09';
    for (size_t i = 0; i + 1 < streamed.size(); ++i)
        h += number(quint64(streamed[i]->data.size()));
    h += QByteArray("\0\0", 2);
    return h;
}

// One property of the files: its id, the size of its bytes and the bytes.
inline QByteArray property(char id, QByteArray const& bytes)
{
    return id + number(quint64(bytes.size())) + bytes;
}

// The bits, highest first, of the entries for which `of` holds.
template <typename Predicate>
inline QByteArray entryBits(std::vector<Entry> const& entries, Predicate of)
{
    QByteArray bits;
    int index = 0;
    for (Entry const& entry : entries) {
        if (index % 8 == 0)
            bits += '\0';
        if (of(entry))
            bits[index / 8] = char(bits[index / 8] | (0x80 >> (index % 8)));
        ++index;
    }
    return bits;
}

// The names property: not stored apart, each name in UTF-16 and ended.
inline QByteArray namesProperty(std::vector<Entry> const& entries)
{
    QByteArray names("\0", 1);
    for (Entry const& entry : entries) {
        for (char c : entry.name)
            names += QByteArray(1, c) + '\0';
        names += QByteArray("\0\0", 2);
    }
    return property('\x11', names);
}

// The attributes property: all defined, not stored apart.
inline QByteArray attributesProperty(std::vector<Entry> const& entries)
{
    QByteArray attributes("\x01\x00", 2);
    for (Entry const& entry : entries)
        attributes += fixed(entry.attributes, 4);
    return property('\x15', attributes);
}

// The "empty stream" bits of the entries without data, and the "empty file"
// bits of those among them that are not folders.
inline QByteArray emptyStreamBits(std::vector<Entry> const& entries)
{
    return entryBits(entries, [](Entry const& entry) { return !entry.hasData; });
}

inline QByteArray emptyFileBits(std::vector<Entry> const& entries)
{
    std::vector<Entry> empty;
    for (Entry const& entry : entries) {
        if (!entry.hasData)
            empty.push_back(entry);
    }
    return entryBits(empty, [](Entry const& entry) { return (entry.attributes & 0x10) == 0; });
}

// The plain header (starting with its id, 0x01) of the entries, with the
// files' properties given whole (up to their end, which is added).
inline QByteArray header(std::vector<Entry> const& entries, QByteArray const& fileProperties)
{
    return '\x01' + streamsInfo(entries) + '\x05' + number(entries.size()) + fileProperties + QByteArray("\0\0", 2);
}

// The files' properties as the tools write them.
inline QByteArray fileProperties(std::vector<Entry> const& entries)
{
    QByteArray properties;
    bool anyEmpty = false;
    for (Entry const& entry : entries)
        anyEmpty = anyEmpty || !entry.hasData;
    if (anyEmpty)
        properties += property('\x0E', emptyStreamBits(entries)) + property('\x0F', emptyFileBits(entries));
    return properties + namesProperty(entries) + attributesProperty(entries);
}

// The plain header (starting with its id, 0x01) of the entries, whose data
// lies at the start of the packed streams.
inline QByteArray header(std::vector<Entry> const& entries)
{
    return header(entries, fileProperties(entries));
}

// The header packed with LZMA2 in its own stream after the data.
inline QByteArray lzma2Packed(QByteArray const& bytes)
{
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 6);
    options.dict_size = 1u << 20;
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA2, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    QByteArray out(bytes.size() + bytes.size() / 2 + 1024, '\0');
    size_t position = 0;
    lzma_raw_buffer_encode(filters, nullptr, reinterpret_cast<uint8_t const*>(bytes.constData()), size_t(bytes.size()),
                           reinterpret_cast<uint8_t*>(out.data()), &position, size_t(out.size()));
    out.resize(int(position));
    return out;
}

// The header that points at a packed one: its stream at packPosition,
// declaring it unpacks to unpackedSize bytes with the checksum.
inline QByteArray encodedHeader(quint64 packPosition, quint64 packedSize, quint64 unpackedSize, quint32 crc,
                                QByteArray const& coder = QByteArray("\x21\x21\x01\x10", 4))
{
    return QByteArray("\x17\x06", 2) + number(packPosition) + number(1) + '\x09' + number(packedSize) + '\0'
        + QByteArray("\x07\x0B\x01\x00\x01", 5) + coder + '\x0C' + number(unpackedSize) + QByteArray("\x0A\x01", 2)
        + fixed(crc, 4) + QByteArray("\0\0", 2);
}

// An archive of the packed streams and the header that follows them, with
// both checksums of its start right.
inline QByteArray archive(QByteArray const& packed, QByteArray const& nextHeader)
{
    QByteArray const fields = fixed(quint64(packed.size()), 8) + fixed(quint64(nextHeader.size()), 8)
        + fixed(crcOf(nextHeader), 4);
    return QByteArray("7z\xBC\xAF\x27\x1C\x00\x04", 8) + fixed(crcOf(fields), 4) + fields + packed + nextHeader;
}

// An archive of the entries' data and the plain header given, packed with
// LZMA2 when asked.
inline QByteArray archive(std::vector<Entry> const& entries, QByteArray const& plain, bool packHeader)
{
    QByteArray const data = packedData(entries);
    if (!packHeader)
        return archive(data, plain);
    QByteArray const packed = lzma2Packed(plain);
    return archive(data + packed,
                   encodedHeader(quint64(data.size()), quint64(packed.size()), quint64(plain.size()), crcOf(plain)));
}

// An archive of the entries, its header packed with LZMA2 when asked.
inline QByteArray archive(std::vector<Entry> const& entries, bool packHeader)
{
    return archive(entries, header(entries), packHeader);
}

// Written by the archive library, with LZMA2: a symbolic link whose target
// is `body` bytes long, a few kilobytes of archive however long the target.
inline QByteArray linkThroughLibrary(char const* name, qint64 body)
{
    QByteArray bytes;
    struct archive* writer = archive_write_new();
    archive_write_set_format_7zip(writer);
    archive_write_set_format_option(writer, "7zip", "compression", "lzma2");
    openArchiveWriterInto(writer, bytes);
    struct archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name);
    archive_entry_set_filetype(entry, AE_IFLNK);
    archive_entry_set_perm(entry, 0777);
    QByteArray const target(int(body), 'a');
    archive_entry_set_symlink(entry, target.constData());
    archive_write_header(writer, entry);
    archive_entry_free(entry);
    archive_write_close(writer);
    archive_write_free(writer);
    return bytes;
}

} // namespace CraftedSevenZip

namespace CraftedSevenZip {

// The plain header of one entry, "a", whose `data` lies in a folder laid
// out as the tools lay out a BCJ2 folder: the BCJ2 coder, whose four inputs
// are the outputs of three coders and a packed stream, here copy coders
// whose outputs declare `main` bytes (the BCJ2 coder's own main input) and
// `side` bytes (its call and jump streams) each.
inline QByteArray bcj2Header(QByteArray const& data, quint64 main, quint64 side)
{
    QByteArray h = QByteArray("\x01\x04\x06", 3) + number(0) + number(4) + '\x09' + number(quint64(data.size()))
        + QByteArray("\x00\x00\x00\x00", 4);
    // Four coders: BCJ2 (four inputs, one output) and three copy coders.
    h += QByteArray("\x07\x0B\x01\x00\x04" "\x14\x03\x03\x01\x1B\x04\x01" "\x01\x00" "\x01\x00" "\x01\x00", 18);
    // Its inputs 0 to 2 take the outputs 1 to 3; inputs 3 to 6 are packed.
    h += QByteArray("\x00\x01\x01\x02\x02\x03" "\x03\x04\x05\x06", 10);
    h += '\x0C' + number(quint64(data.size())) + number(main) + number(side) + number(side) + QByteArray("\x00\x00", 2);
    std::vector<Entry> const entries = {{"a", data}};
    return h + '\x05' + number(1) + namesProperty(entries) + attributesProperty(entries) + QByteArray("\x00\x00", 2);
}

} // namespace CraftedSevenZip
