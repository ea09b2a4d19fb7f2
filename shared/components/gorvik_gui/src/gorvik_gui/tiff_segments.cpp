#include "tiff_segments.h"

#include <QByteArray>

#include <algorithm>
#include <limits>

namespace Gorvik {

namespace {

constexpr quint64 tiffLargest = std::numeric_limits<quint64>::max();
// What the decoder keeps of a count of rows or pixels: 32 bits.
constexpr quint64 tiffLargestCount = std::numeric_limits<quint32>::max();

quint64 tiffProduct(quint64 a, quint64 b)
{
    if (a != 0 && b > tiffLargest / a)
        return tiffLargest;
    return a * b;
}

// Reads unsigned numbers of the file's byte order; a read beyond the end
// fails rather than reading anything.
class TiffBytes
{
public:
    explicit TiffBytes(QByteArray const& bytes)
        : m_bytes(bytes)
        , m_bigEndian(bytes.startsWith("MM"))
    {
    }

    bool number(quint64 at, int size, quint64& value) const
    {
        if (at > quint64(m_bytes.size()) || quint64(size) > quint64(m_bytes.size()) - at)
            return false;
        value = 0;
        for (int i = 0; i < size; ++i) {
            quint64 const byte = quint8(m_bytes.at(int(at) + (m_bigEndian ? i : size - 1 - i)));
            value = (value << 8) | byte;
        }
        return true;
    }

private:
    QByteArray const& m_bytes;
    bool m_bigEndian;
};

// The bytes one value of a field type takes; 0 for a type that holds no
// whole number.
int tiffTypeSize(quint64 type)
{
    switch (type) {
    case 1: // BYTE
    case 6: // SBYTE
        return 1;
    case 3: // SHORT
    case 8: // SSHORT
        return 2;
    case 4: // LONG
    case 9: // SLONG
    case 13: // IFD
        return 4;
    case 16: // LONG8
    case 17: // SLONG8
    case 18: // IFD8
        return 8;
    default:
        return 0;
    }
}

// The bytes one value of a field type takes, whatever it holds: text and
// undefined bytes, fractions and floating-point numbers too; 0 for a type
// the decoder does not know.
int tiffValueSize(quint64 type)
{
    switch (type) {
    case 2: // ASCII
    case 7: // UNDEFINED
        return 1;
    case 11: // FLOAT
        return 4;
    case 5: // RATIONAL
    case 10: // SRATIONAL
    case 12: // DOUBLE
        return 8;
    default:
        return tiffTypeSize(type);
    }
}

bool tiffTypeIsSigned(quint64 type)
{
    return type == 6 || type == 8 || type == 9 || type == 17;
}

// A field's first value, read where it stands: inside the entry when all
// its values fit there, else at the offset the entry gives. False when it
// cannot be read or is not a whole number of at least zero.
bool tiffFirstValue(TiffBytes const& file, bool big, quint64 entry, quint64 type, quint64 count, quint64& value)
{
    int const size = tiffTypeSize(type);
    if (size == 0 || count == 0)
        return false;
    int const inlineBytes = big ? 8 : 4;
    quint64 const field = entry + (big ? 12 : 8);
    quint64 at = field;
    if (count > quint64(inlineBytes / size) && !file.number(field, inlineBytes, at))
        return false;
    if (!file.number(at, size, value))
        return false;
    if (tiffTypeIsSigned(type) && (value >> (size * 8 - 1)) != 0)
        return false;
    return true;
}

// The tags that decide a segment's size, each the largest value given;
// -1 for a tag not given (or not readable).
struct TiffTags
{
    qint64 width = -1;
    qint64 length = -1;
    qint64 bitsPerSample = -1;
    qint64 samplesPerPixel = -1;
    qint64 rowsPerStrip = -1;
    qint64 tileWidth = -1;
    qint64 tileLength = -1;
    bool tileTag = false;
    bool separatePlanes = false;
    bool decodedByRows = true;
};

bool tiffDecodesByRows(quint64 compression)
{
    switch (compression) {
    case 1: // none
    case 2: // CCITT run lengths
    case 3: // CCITT group 3 fax
    case 4: // CCITT group 4 fax
    case 5: // LZW
    case 7: // JPEG
    case 8: // deflate
    case 32771: // CCITT run lengths, word aligned
    case 32773: // PackBits
    case 32946: // deflate, as first numbered
    case 34925: // LZMA
    case 50000: // Zstandard
        return true;
    default:
        return false;
    }
}

void tiffKeepLargest(qint64& kept, quint64 value)
{
    kept = std::max(kept, qint64(std::min(value, tiffLargestCount)));
}

void tiffTake(TiffTags& tags, quint64 tag, bool read, quint64 count, quint64 value)
{
    // A tag of one value given as several is not taken by the decoder.
    bool const single = read && count == 1;
    switch (tag) {
    case 256:
        if (single)
            tiffKeepLargest(tags.width, value);
        break;
    case 257:
        if (single)
            tiffKeepLargest(tags.length, value);
        break;
    case 258:
        // One value a sample, all alike; one value stands for all.
        if (read)
            tiffKeepLargest(tags.bitsPerSample, value);
        break;
    case 259:
        if (single && !tiffDecodesByRows(value))
            tags.decodedByRows = false;
        break;
    case 277:
        if (single)
            tiffKeepLargest(tags.samplesPerPixel, value);
        break;
    case 278:
        // A value the decoder does not take leaves the whole image as one
        // strip, the largest there is.
        tiffKeepLargest(tags.rowsPerStrip, single && value != 0 ? value : tiffLargestCount);
        break;
    case 284:
        if (single && value == 2)
            tags.separatePlanes = true;
        break;
    case 322:
        tags.tileTag = true;
        if (single)
            tiffKeepLargest(tags.tileWidth, value);
        break;
    case 323:
        tags.tileTag = true;
        if (single)
            tiffKeepLargest(tags.tileLength, value);
        break;
    default:
        break;
    }
}

} // namespace

bool isTiff(QByteArray const& bytes)
{
    return bytes.startsWith(QByteArray::fromRawData("II*\0", 4))
           || bytes.startsWith(QByteArray::fromRawData("MM\0*", 4))
           || bytes.startsWith(QByteArray::fromRawData("II+\0", 4))
           || bytes.startsWith(QByteArray::fromRawData("MM\0+", 4));
}

TiffSegments readTiffSegments(QByteArray const& bytes)
{
    TiffSegments segments;
    if (!isTiff(bytes))
        return segments;
    TiffBytes const file(bytes);
    bool const big = bytes.at(2) == '+' || bytes.at(3) == '+';
    quint64 directory = 0;
    quint64 entries = 0;
    if (!file.number(big ? 8 : 4, big ? 8 : 4, directory) || !file.number(directory, big ? 8 : 2, entries))
        return segments;
    quint64 const entrySize = big ? 20 : 12;
    quint64 const first = directory + (big ? 8 : 2);
    if (entries > (quint64(bytes.size()) - std::min<quint64>(first, quint64(bytes.size()))) / entrySize)
        return segments;
    TiffTags tags;
    for (quint64 i = 0; i < entries; ++i) {
        quint64 const entry = first + i * entrySize;
        quint64 tag = 0;
        quint64 type = 0;
        quint64 count = 0;
        file.number(entry, 2, tag);
        file.number(entry + 2, 2, type);
        file.number(entry + 4, big ? 8 : 4, count);
        quint64 value = 0;
        bool const read = tiffFirstValue(file, big, entry, type, count, value);
        tiffTake(tags, tag, read, count, value);
        quint64 const valueBytes = tiffProduct(count, quint64(tiffValueSize(type)));
        if (valueBytes > quint64(big ? 8 : 4))
            segments.valueBytes = std::min(tiffLargest - valueBytes, segments.valueBytes) + valueBytes;
    }
    quint64 const width = quint64(std::max<qint64>(tags.width, 0));
    quint64 const length = quint64(std::max<qint64>(tags.length, 0));
    quint64 const bits = tags.bitsPerSample < 0 ? 1 : quint64(tags.bitsPerSample);
    quint64 const samples = tags.samplesPerPixel < 0 ? 1 : quint64(tags.samplesPerPixel);
    segments.valid = true;
    segments.tiled = tags.tileTag;
    segments.separatePlanes = tags.separatePlanes && samples > 1;
    segments.decodedByRows = tags.decodedByRows;
    if (segments.tiled) {
        segments.segmentWidth = quint64(std::max<qint64>(tags.tileWidth, 0));
        segments.segmentRows = quint64(std::max<qint64>(tags.tileLength, 0));
    } else {
        segments.segmentWidth = width;
        quint64 const rows = tags.rowsPerStrip < 0 ? tiffLargestCount : quint64(tags.rowsPerStrip);
        segments.segmentRows = std::min(rows, length);
    }
    quint64 const bitsPerPixel = tiffProduct(bits, segments.separatePlanes ? 1 : samples);
    quint64 const rowBits = tiffProduct(segments.segmentWidth, bitsPerPixel);
    quint64 const rowBytes = rowBits / 8 + (rowBits % 8 != 0 ? 1 : 0);
    segments.segmentBytes = tiffProduct(rowBytes, segments.segmentRows);
    return segments;
}

} // namespace Gorvik
