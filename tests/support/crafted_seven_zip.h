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

// The plain header (starting with its id, 0x01) of the entries, whose data
// lies at the start of the packed streams.
inline QByteArray header(std::vector<Entry> const& entries)
{
    std::vector<Entry const*> streamed;
    for (Entry const& entry : entries) {
        if (entry.hasData)
            streamed.push_back(&entry);
    }
    QByteArray h("\x01", 1);
    if (!streamed.empty()) {
        quint64 const size = quint64(packedData(entries).size());
        h += QByteArray("\x04\x06", 2) + number(0) + number(1) + '\x09' + number(size) + '\0';
        // One folder of one coder, the copy coder (id 0x00).
        h += QByteArray("\x07\x0B\x01\x00\x01\x01\x00\x0C", 8) + number(size) + '\0';
        h += QByteArray("\x08\x0D", 2) + number(streamed.size()) + '\x09';
        for (size_t i = 0; i + 1 < streamed.size(); ++i)
            h += number(quint64(streamed[i]->data.size()));
        h += QByteArray("\0\0", 2);
    }
    h += '\x05' + number(entries.size());
    QByteArray emptyBits((int(entries.size()) + 7) / 8, '\0');
    bool anyEmpty = false;
    // Of the entries without a stream, those that are files and not folders.
    QByteArray emptyFileBits;
    int emptyCount = 0;
    QByteArray names("\0", 1);
    QByteArray attributes("\x01\x00", 2);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].hasData) {
            emptyBits[int(i / 8)] = char(emptyBits[int(i / 8)] | (0x80 >> (i % 8)));
            anyEmpty = true;
            if (emptyCount % 8 == 0)
                emptyFileBits += '\0';
            if ((entries[i].attributes & 0x10) == 0)
                emptyFileBits[emptyCount / 8] = char(emptyFileBits[emptyCount / 8] | (0x80 >> (emptyCount % 8)));
            ++emptyCount;
        }
        for (char c : entries[i].name)
            names += QByteArray(1, c) + '\0';
        names += QByteArray("\0\0", 2);
        attributes += fixed(entries[i].attributes, 4);
    }
    if (anyEmpty) {
        h += '\x0E' + number(quint64(emptyBits.size())) + emptyBits;
        h += '\x0F' + number(quint64(emptyFileBits.size())) + emptyFileBits;
    }
    h += '\x11' + number(quint64(names.size())) + names;
    h += '\x15' + number(quint64(attributes.size())) + attributes;
    h += QByteArray("\0\0", 2);
    return h;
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

// An archive of the entries, its header packed with LZMA2 when asked.
inline QByteArray archive(std::vector<Entry> const& entries, bool packHeader)
{
    QByteArray const data = packedData(entries);
    QByteArray const plain = header(entries);
    if (!packHeader)
        return archive(data, plain);
    QByteArray const packed = lzma2Packed(plain);
    return archive(data + packed,
                   encodedHeader(quint64(data.size()), quint64(packed.size()), quint64(plain.size()), crcOf(plain)));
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
