/*
 * Builds small TIFF files in memory that may declare far more pixel data than they hold.
 * craftedDeflatedZeros makes a compressed body that can serve as the segment of a CraftedTiff, and
 * craftedTiff turns that description into bytes. The result is laid out as header, directory, the
 * values too large for their entries, then the segment stored once, with each tile or strip offset
 * pointing at that one copy. Nothing compares the segment with the declared dimensions or
 * compression, so the caller decides whether they agree.
 */
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <vector>

// A zlib stream (as a TIFF's deflate compression stores a segment) of count
// zero bytes, about 160 times smaller than what it inflates to: one literal
// zero, then matches of 258 bytes one back, in a block of fixed codes.
inline QByteArray craftedDeflatedZeros(qint64 count)
{
    QByteArray bytes("\x78\x01", 2);
    quint32 bits = 0;
    int held = 0;
    // Deflate fills each byte from its lowest bit. Fewer than 8 bits are left over between calls,
    // so the next code of at most 8 bits fits in the accumulator.
    auto const put = [&](quint32 value, int length) {
        bits |= value << held;
        held += length;
        while (held >= 8) {
            bytes.append(char(bits & 0xff));
            bits >>= 8;
            held -= 8;
        }
    };
    // Huffman codes go most significant bit first.
    auto const code = [&](quint32 value, int length) {
        quint32 reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((value >> i) & 1) << (length - 1 - i);
        put(reversed, length);
    };
    put(1, 1); // the last block
    put(1, 2); // of fixed codes
    qint64 left = count;
    // A match one back copies the byte before it, so a literal has to come first. For a count of
    // 600, one literal is followed by two matches covering 516 bytes, and 83 literals finish the
    // rest. A count of 0 leaves the block empty.
    if (left > 0) {
        code(0x30, 8); // literal 0
        --left;
    }
    for (; left >= 258; left -= 258) {
        code(0xc5, 8); // length 258
        code(0, 5); // distance 1
    }
    for (; left > 0; --left)
        code(0x30, 8);
    code(0, 7); // end of block
    // The checksum starts on a byte boundary, so the last partial byte is filled up with zero
    // bits.
    if (held > 0)
        put(0, 8 - held);
    // Adler-32 of zeros needs no pass over the data: the low sum stays 1 and the high sum grows by
    // 1 per byte, modulo 65521. A count of 70000 gives 4479 in the high half. It is stored most
    // significant byte first.
    quint32 const adler = (quint32(count % 65521) << 16) | 1;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((adler >> shift) & 0xff));
    return bytes;
}

// A TIFF of one image as a file's first directory declares it, every
// segment (tile or strip) holding the same bytes.
struct CraftedTiff
{
    quint32 width = 16;
    quint32 height = 16;
    quint16 samplesPerPixel = 3;
    quint16 bitsPerSample = 8;
    quint16 photometric = 2; // RGB
    quint16 compression = 8; // deflate
    quint16 planarConfiguration = 1;
    // Both 0: in strips.
    quint32 tileWidth = 0;
    quint32 tileLength = 0;
    // 0: the tag left out, the whole image one strip.
    quint32 rowsPerStrip = 0;
    bool bigTiff = false;
    bool bigEndian = false;
    // Copied into the file as it is, so it must already be encoded the way the compression field
    // says.
    QByteArray segment;
};

inline QByteArray craftedTiff(CraftedTiff const& tiff)
{
    // One non-zero side is enough; a side left at 0 then counts as a single tile along that
    // direction.
    bool const tiled = tiff.tileWidth != 0 || tiff.tileLength != 0;
    // Rounds up, so a partly filled last segment counts: 100 in steps of 64 gives 2.
    auto const segmentsAlong = [](quint32 size, quint32 step) { return step == 0 ? 1 : (size + step - 1) / step; };
    quint32 segments = 0;
    if (tiled) {
        segments = segmentsAlong(tiff.width, tiff.tileWidth) * segmentsAlong(tiff.height, tiff.tileLength);
    } else {
        segments = tiff.rowsPerStrip == 0 ? 1 : segmentsAlong(tiff.height, tiff.rowsPerStrip);
    }
    // With separate planes, each sample has its own full set of segments.
    if (tiff.planarConfiguration == 2)
        segments *= tiff.samplesPerPixel;
    enum Type : quint16 { Short = 3, Long = 4, Long8 = 16 };
    struct Entry {
        quint16 tag;
        quint16 type;
        std::vector<quint64> values;
    };
    // Offsets are filled in once the layout is known.
    std::vector<Entry> entries = {
        {256, Long, {tiff.width}},
        {257, Long, {tiff.height}},
        {258, Short, std::vector<quint64>(tiff.samplesPerPixel, tiff.bitsPerSample)},
        {259, Short, {tiff.compression}},
        {262, Short, {tiff.photometric}},
        {tiled ? quint16(324) : quint16(273), tiff.bigTiff ? Long8 : Long, std::vector<quint64>(segments, 0)},
        {277, Short, {tiff.samplesPerPixel}},
        {284, Short, {tiff.planarConfiguration}},
        {tiled ? quint16(325) : quint16(279), tiff.bigTiff ? Long8 : Long,
         std::vector<quint64>(segments, quint64(tiff.segment.size()))},
    };
    if (tiled) {
        entries.push_back({322, Long, {tiff.tileWidth}});
        entries.push_back({323, Long, {tiff.tileLength}});
    } else if (tiff.rowsPerStrip != 0) {
        entries.push_back({278, Long, {tiff.rowsPerStrip}});
    }
    // TIFF requires ascending tags, and the tile or row entries were added at the end.
    std::sort(entries.begin(), entries.end(), [](Entry const& a, Entry const& b) { return a.tag < b.tag; });
    auto const number = [&](QByteArray& out, quint64 value, int size) {
        for (int i = 0; i < size; ++i) {
            int const shift = tiff.bigEndian ? (size - 1 - i) * 8 : i * 8;
            out.append(char((value >> shift) & 0xff));
        }
    };
    auto const typeSize = [](quint16 type) { return type == Short ? 2 : type == Long ? 4 : 8; };
    int const offsetSize = tiff.bigTiff ? 8 : 4;
    int const entrySize = tiff.bigTiff ? 20 : 12;
    QByteArray bytes(tiff.bigEndian ? "MM" : "II");
    number(bytes, tiff.bigTiff ? 43 : 42, 2);
    if (tiff.bigTiff) {
        number(bytes, 8, 2);
        number(bytes, 0, 2);
    }
    quint64 const directory = quint64(bytes.size()) + quint64(offsetSize);
    number(bytes, directory, offsetSize);
    // Entry count, entries, then the offset of the next directory. A classic file with nine
    // entries ends its directory at 8 + 2 + 108 + 4 = 122.
    quint64 const directoryEnd = directory + quint64(offsetSize == 8 ? 8 : 2) + entries.size() * quint64(entrySize)
                                 + quint64(offsetSize);
    quint64 outside = directoryEnd;
    // Sizes depend on type and number of values only, so the zero placeholders already give the
    // final layout. With the defaults, three 2-byte bit depths exceed the 4-byte field and move
    // the data from 122 to 128.
    for (Entry const& entry : entries) {
        quint64 const size = entry.values.size() * quint64(typeSize(entry.type));
        if (size > quint64(offsetSize))
            outside += size;
    }
    quint64 const data = outside;
    for (Entry& entry : entries) {
        if (entry.tag == 273 || entry.tag == 324) {
            for (quint64& value : entry.values)
                value = data;
        }
    }
    number(bytes, entries.size(), offsetSize == 8 ? 8 : 2);
    QByteArray values;
    for (Entry const& entry : entries) {
        number(bytes, entry.tag, 2);
        number(bytes, entry.type, 2);
        number(bytes, entry.values.size(), offsetSize);
        QByteArray packed;
        for (quint64 value : entry.values)
            number(packed, value, typeSize(entry.type));
        // This must split entries by the same limit as the size pass above, or the offsets would
        // miss their targets. Short values sit at the front of the field in both byte orders.
        if (packed.size() <= offsetSize) {
            bytes += packed + QByteArray(offsetSize - packed.size(), '\0');
        } else {
            number(bytes, directoryEnd + quint64(values.size()), offsetSize);
            values += packed;
        }
    }
    number(bytes, 0, offsetSize); // no next directory
    return bytes + values + tiff.segment;
}
