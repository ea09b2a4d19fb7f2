#include "seven_zip_header_check.h"
#include "archive_read_bounds.h"
#include "seven_zip_cursor.h"

#include "gorvik_core/reading/reading_end.h"
#include "gorvik_core/reading/reading_limits.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include <lzma.h>
#include <zlib.h>

namespace {

// The property ids of a 7-Zip header that the check reads.
enum SevenZipPropertyId : quint64 {
    SevenZipIdEnd = 0x00,
    SevenZipIdHeader = 0x01,
    SevenZipIdArchiveProperties = 0x02,
    SevenZipIdMainStreamsInfo = 0x04,
    SevenZipIdFilesInfo = 0x05,
    SevenZipIdPackInfo = 0x06,
    SevenZipIdUnpackInfo = 0x07,
    SevenZipIdSubStreamsInfo = 0x08,
    SevenZipIdSize = 0x09,
    SevenZipIdCrc = 0x0A,
    SevenZipIdFolder = 0x0B,
    SevenZipIdCodersUnpackSize = 0x0C,
    SevenZipIdNumUnpackStream = 0x0D,
    SevenZipIdEmptyStream = 0x0E,
    SevenZipIdEmptyFile = 0x0F,
    SevenZipIdAnti = 0x10,
    SevenZipIdName = 0x11,
    SevenZipIdCreationTime = 0x12,
    SevenZipIdAccessTime = 0x13,
    SevenZipIdModificationTime = 0x14,
    SevenZipIdAttributes = 0x15,
    SevenZipIdEncodedHeader = 0x17,
};

constexpr qint64 SevenZipStartHeaderSize = 32;
constexpr char SevenZipSignature[] = {'7', 'z', char(0xBC), char(0xAF), char(0x27), char(0x1C)};
// The most coders of a folder, and streams of a coder, that 7-Zip itself
// reads.
constexpr quint64 SevenZipMostCoders = 64;
constexpr quint64 SevenZipMostCoderStreams = 64;
constexpr quint32 SevenZipReparsePoint = 0x400;
// The archive library takes the high 16 bits of the attributes as a unix
// mode whether or not the bit that says so (0x8000) is set.
constexpr quint32 SevenZipUnixTypeMask = 0xF000;
constexpr quint32 SevenZipUnixLink = 0xA000;
constexpr qint64 SevenZipReadBlock = 64 * 1024;
// Per entry, besides its name: its size, CRC, attributes, three times and
// its bits, and a folder of its own in an archive that is not solid. Per
// header: the archive's properties and the coders.
constexpr quint64 SevenZipEntryAllowance = 128;
constexpr quint64 SevenZipHeaderAllowance = 64 * 1024;
// A header is held whole in memory: never more than this, also when the
// bounds it follows from are off or larger than the defaults.
constexpr quint64 SevenZipMostHeader = quint64(1) << 30;
// What a read takes beside its coders' state and its header: the archive
// library's buffers and what the reading itself allocates as it goes.
constexpr quint64 SevenZipReadAllowance = quint64(24) * 1024 * 1024;

QString sevenZipBytesText(quint64 bytes)
{
    if (bytes >= (quint64(1) << 20) && bytes % (quint64(1) << 20) == 0)
        return QStringLiteral("%1 MiB").arg(bytes >> 20);
    return QStringLiteral("%1 bytes").arg(bytes);
}

quint64 sevenZipSaturatedSum(quint64 a, quint64 b)
{
    return a > std::numeric_limits<quint64>::max() - b ? std::numeric_limits<quint64>::max() : a + b;
}

// The memory a coder's decoder allocates when it starts, whatever it then
// unpacks: an LZMA or LZMA2 dictionary, a PPMd model, as its properties
// declare them. Other coders keep a window of kilobytes. Properties that do
// not decode cost nothing here: the library refuses them.
quint64 sevenZipCoderMemory(QByteArray const& coderId, QByteArray const& properties)
{
    static QByteArray const lzma = QByteArray::fromHex("030101");
    static QByteArray const lzma2 = QByteArray::fromHex("21");
    static QByteArray const ppmd = QByteArray::fromHex("030401");
    if (coderId == ppmd) {
        if (properties.size() < 5)
            return 0;
        auto const* const bytes = reinterpret_cast<uchar const*>(properties.constData());
        return quint64(bytes[1]) | (quint64(bytes[2]) << 8) | (quint64(bytes[3]) << 16) | (quint64(bytes[4]) << 24);
    }
    if (coderId != lzma && coderId != lzma2)
        return 0;
    lzma_filter filters[2] = {{coderId == lzma2 ? LZMA_FILTER_LZMA2 : LZMA_FILTER_LZMA1, nullptr},
                              {LZMA_VLI_UNKNOWN, nullptr}};
    if (lzma_properties_decode(&filters[0], nullptr, reinterpret_cast<uint8_t const*>(properties.constData()),
                               size_t(properties.size()))
        != LZMA_OK)
        return 0;
    quint64 const usage = lzma_raw_decoder_memusage(filters);
    std::free(filters[0].options);
    return usage == UINT64_MAX ? 0 : usage;
}

struct SevenZipDataFolder {
    quint64 unpackSize = 0; // of its last output, which no binding of its coders takes
    // Of all outputs of its coders: each is unpacked, the side streams of a
    // coder with several (BCJ2) whole in memory.
    quint64 unpackTotal = 0;
    quint64 streams = 1;    // unpacked streams, one per entry with data
    bool crcDefined = false;
};

struct SevenZipStreams {
    quint64 packPosition = 0;
    quint64 packStreams = 0;
    quint64 firstPackSize = 0;
    std::vector<SevenZipDataFolder> folders;
    // The unpacked size of each entry with data, folder after folder.
    std::vector<quint64> streamSizes;
    // What an encoded header needs: its folder's coders and checksum.
    quint64 firstCoders = 0;
    QByteArray firstCoderId;
    QByteArray firstProperties;
    bool firstCrcDefined = false;
    quint32 firstCrc = 0;
    bool encrypted = false;
};

// One check of one archive: reads the header and holds it against the
// bounds. Errors are given as the cause of a damaged header.
class SevenZipHeaderReader
{
public:
    SevenZipHeaderReader(ArchiveReadLimits const& limits, QIODevice& device, qint64 base, quint64 archiveSize)
        : m_limits(limits)
        , m_device(device)
        , m_base(base)
        , m_archiveSize(archiveSize)
    {
    }

    bool read();
    QString refusal() const { return m_refusal; }

private:
    bool damaged(QString const& cause = QString());
    bool unsupported(QString const& what);
    bool readAt(qint64 offset, char* data, qint64 size);
    bool readStreams(SevenZipCursor& cursor, SevenZipStreams& streams);
    bool readPackInfo(SevenZipCursor& cursor, SevenZipStreams& streams);
    bool readFolders(SevenZipCursor& cursor, SevenZipStreams& streams);
    bool readFolder(SevenZipCursor& cursor, SevenZipStreams& streams, bool first, quint64& outputs,
                    quint64& mainOutput);
    bool readSubStreams(SevenZipCursor& cursor, SevenZipStreams& streams);
    bool skipDigests(SevenZipCursor& cursor, quint64 count);
    bool decodeHeader(SevenZipCursor& cursor, std::vector<uchar>& header);
    bool unpack(SevenZipStreams const& streams, quint64 size, std::vector<uchar>& header);
    bool refuseEntries();
    bool refuseHeader(quint64 bound);
    // Whether the coders of the folders met so far, beside what the read
    // holds of the header, keep to the read's memory.
    bool memoryAccepted(quint64 headerHeld);
    bool endsEarly();
    bool checkHeader(SevenZipCursor& cursor);
    bool checkFiles(SevenZipCursor& cursor, SevenZipStreams const& streams);

    ArchiveReadLimits const& m_limits;
    QIODevice& m_device;
    qint64 m_base;
    quint64 m_archiveSize;
    // Where the packed streams end and the header starts, from the end of
    // the start header.
    quint64 m_packedEnd = 0;
    // Entries with data, or folders of it, beyond which a header is refused.
    quint64 m_mostStreams = 0;
    // The most that the decoders of one folder allocate: the library
    // unpacks one folder at a time.
    quint64 m_coderMemory = 0;
    // The header as stored, and unpacked when it is encoded: the library
    // holds both while it reads.
    quint64 m_headerHeld = 0;
    QString m_refusal;
};

bool SevenZipHeaderReader::damaged(QString const& cause)
{
    m_refusal = cause.isEmpty() ? QStringLiteral("Cannot read the archive: its 7-Zip header is damaged")
                                : QStringLiteral("Cannot read the archive: its 7-Zip header is damaged (%1)").arg(cause);
    return false;
}

bool SevenZipHeaderReader::unsupported(QString const& what)
{
    m_refusal = QStringLiteral("Cannot read the archive: its 7-Zip header uses %1, which is not accepted").arg(what);
    return false;
}

bool SevenZipHeaderReader::readAt(qint64 offset, char* data, qint64 size)
{
    return m_device.seek(m_base + offset) && m_device.read(data, size) == size;
}


bool SevenZipHeaderReader::refuseEntries()
{
    m_refusal = QStringLiteral("The archive holds more than %1 entries, the most that its reader accepts")
                    .arg(m_limits.maxEntries);
    return false;
}

bool SevenZipHeaderReader::refuseHeader(quint64 bound)
{
    m_refusal = QStringLiteral("The archive's header is larger than %1, the most that its reader accepts")
                    .arg(sevenZipBytesText(bound));
    return false;
}

bool SevenZipHeaderReader::memoryAccepted(quint64 headerHeld)
{
    if (m_limits.maxMemory == 0)
        return true;
    quint64 const needed
        = sevenZipSaturatedSum(sevenZipSaturatedSum(m_coderMemory, headerHeld), SevenZipReadAllowance);
    if (needed <= m_limits.maxMemory)
        return true;
    // In the words of a read that met its memory limit, which the limit of
    // the reading process is made from.
    ReadingEnd ended;
    ended.cause = ReadingEnd::OutOfMemory;
    m_refusal = ended.text(ReadingEnd::Subject::Archive, ReadingLimits{m_limits.maxMemory, 0, 0});
    return false;
}

bool SevenZipHeaderReader::endsEarly()
{
    m_refusal = QStringLiteral("Cannot read the archive: it ends before its 7-Zip header");
    return false;
}

bool SevenZipHeaderReader::read()
{
    char start[SevenZipStartHeaderSize];
    if (m_archiveSize < quint64(SevenZipStartHeaderSize) || !readAt(0, start, SevenZipStartHeaderSize)
        || std::memcmp(start, SevenZipSignature, sizeof SevenZipSignature) != 0) {
        m_refusal = QStringLiteral("Cannot read the archive: it is not a 7-Zip archive");
        return false;
    }
    if (start[6] != 0)
        return unsupported(QStringLiteral("the format version %1").arg(int(uchar(start[6]))));
    SevenZipCursor fields(reinterpret_cast<uchar const*>(start) + 8, SevenZipStartHeaderSize - 8);
    quint64 const startCrc = fields.fixed(4);
    quint64 const nextOffset = fields.fixed(8);
    quint64 const nextSize = fields.fixed(8);
    quint64 const nextCrc = fields.fixed(4);
    if (startCrc != crc32_z(0, reinterpret_cast<Bytef const*>(start) + 12, 20))
        return damaged(QStringLiteral("its start does not match its checksum"));
    quint64 const room = m_archiveSize - quint64(SevenZipStartHeaderSize);
    if (nextOffset > room || nextSize > room - nextOffset)
        return endsEarly();
    // An archive without entries.
    if (nextSize == 0)
        return true;
    m_packedEnd = nextOffset;
    quint64 const bound = SevenZipHeaderCheck::headerBound(m_limits);
    if (nextSize > bound)
        return refuseHeader(bound);
    std::vector<uchar> header(nextSize);
    if (!readAt(SevenZipStartHeaderSize + qint64(nextOffset), reinterpret_cast<char*>(header.data()), qint64(nextSize)))
        return endsEarly();
    if (nextCrc != crc32_z(0, header.data(), header.size()))
        return damaged(QStringLiteral("it does not match its checksum"));
    m_headerHeld = nextSize;
    // Each entry, and so each stream or folder of data, takes at least a
    // byte of the header, and no more of them than the entry bound allow.
    m_mostStreams = m_limits.maxEntries != 0 ? m_limits.maxEntries : bound;
    SevenZipCursor cursor(header.data(), header.size());
    quint64 const id = cursor.number();
    if (id == SevenZipIdEncodedHeader) {
        std::vector<uchar> decoded;
        if (!decodeHeader(cursor, decoded))
            return false;
        header.swap(decoded);
        std::vector<uchar>().swap(decoded);
        SevenZipCursor inner(header.data(), header.size());
        if (inner.number() != SevenZipIdHeader)
            return damaged();
        return checkHeader(inner);
    }
    if (id != SevenZipIdHeader)
        return damaged();
    return checkHeader(cursor);
}

bool SevenZipHeaderReader::readStreams(SevenZipCursor& cursor, SevenZipStreams& streams)
{
    quint64 id = cursor.number();
    if (id == SevenZipIdPackInfo) {
        if (!readPackInfo(cursor, streams))
            return false;
        id = cursor.number();
    }
    if (id == SevenZipIdUnpackInfo) {
        if (!readFolders(cursor, streams))
            return false;
        id = cursor.number();
    }
    if (id == SevenZipIdSubStreamsInfo) {
        if (!readSubStreams(cursor, streams))
            return false;
        id = cursor.number();
    } else {
        for (SevenZipDataFolder const& folder : streams.folders)
            streams.streamSizes.push_back(folder.unpackSize);
    }
    if (cursor.failed() || id != SevenZipIdEnd)
        return damaged();
    return true;
}

bool SevenZipHeaderReader::readPackInfo(SevenZipCursor& cursor, SevenZipStreams& streams)
{
    streams.packPosition = cursor.number();
    streams.packStreams = cursor.number();
    if (cursor.failed() || streams.packStreams > cursor.left())
        return damaged();
    // The archive library sets aside some 21 bytes for each packed stream,
    // with checksums or without, before it reads their sizes. A folder
    // takes a few of them at most.
    quint64 const mostPacked = m_mostStreams > std::numeric_limits<quint64>::max() / SevenZipMostCoderStreams
        ? std::numeric_limits<quint64>::max() : m_mostStreams * SevenZipMostCoderStreams;
    if (streams.packStreams > mostPacked)
        return damaged(QStringLiteral("it lists more packed streams than its entries may use"));
    if (cursor.number() != SevenZipIdSize)
        return damaged();
    quint64 end = streams.packPosition;
    for (quint64 i = 0; i < streams.packStreams; ++i) {
        quint64 const size = cursor.number();
        if (i == 0)
            streams.firstPackSize = size;
        end = sevenZipSaturatedSum(end, size);
    }
    if (cursor.failed())
        return damaged();
    // The packed streams lie between the start header and the header.
    if (end > m_packedEnd)
        return damaged(QStringLiteral("its packed streams run into it"));
    quint64 id = cursor.number();
    if (id == SevenZipIdCrc) {
        if (!skipDigests(cursor, streams.packStreams))
            return false;
        id = cursor.number();
    }
    if (cursor.failed() || id != SevenZipIdEnd)
        return damaged();
    return true;
}

bool SevenZipHeaderReader::readFolders(SevenZipCursor& cursor, SevenZipStreams& streams)
{
    if (cursor.number() != SevenZipIdFolder)
        return damaged();
    quint64 const count = cursor.number();
    if (cursor.failed() || count > cursor.left())
        return damaged();
    // A folder holds the data of one entry or more.
    if (count > m_mostStreams)
        return m_limits.maxEntries != 0 ? refuseEntries() : damaged();
    if (cursor.byte() != 0)
        return unsupported(QStringLiteral("folders stored apart"));
    streams.folders.resize(count);
    std::vector<quint64> outputs(count);
    std::vector<quint64> mainOutputs(count);
    for (quint64 f = 0; f < count; ++f) {
        if (!readFolder(cursor, streams, f == 0, outputs[f], mainOutputs[f]))
            return false;
    }
    if (cursor.number() != SevenZipIdCodersUnpackSize)
        return damaged();
    for (quint64 f = 0; f < count; ++f) {
        for (quint64 o = 0; o < outputs[f]; ++o) {
            quint64 const size = cursor.number();
            if (o == mainOutputs[f])
                streams.folders[f].unpackSize = size;
            streams.folders[f].unpackTotal = sevenZipSaturatedSum(streams.folders[f].unpackTotal, size);
        }
        if (cursor.failed())
            return damaged();
    }
    quint64 id = cursor.number();
    if (id == SevenZipIdCrc) {
        std::vector<bool> const defined = cursor.definedBits(count);
        for (quint64 f = 0; f < count && !cursor.failed(); ++f) {
            if (!defined[f])
                continue;
            quint32 const crc = quint32(cursor.fixed(4));
            streams.folders[f].crcDefined = true;
            if (f == 0) {
                streams.firstCrcDefined = true;
                streams.firstCrc = crc;
            }
        }
        id = cursor.number();
    }
    if (cursor.failed() || id != SevenZipIdEnd)
        return damaged();
    return true;
}

bool SevenZipHeaderReader::readFolder(SevenZipCursor& cursor, SevenZipStreams& streams, bool first,
                                      quint64& outputs, quint64& mainOutput)
{
    static QByteArray const aes = QByteArray::fromHex("06f10701");
    quint64 const coders = cursor.number();
    if (cursor.failed() || coders == 0 || coders > SevenZipMostCoders)
        return damaged();
    quint64 inputs = 0;
    quint64 memory = 0;
    outputs = 0;
    for (quint64 c = 0; c < coders; ++c) {
        uchar const flags = cursor.byte();
        if (flags & 0x80)
            return unsupported(QStringLiteral("alternative coders"));
        SevenZipCursor id = cursor.take(flags & 0x0F);
        QByteArray const coderId(reinterpret_cast<char const*>(id.here()), int(id.left()));
        quint64 in = 1;
        quint64 out = 1;
        if (flags & 0x10) {
            in = cursor.number();
            out = cursor.number();
        }
        QByteArray properties;
        if (flags & 0x20) {
            SevenZipCursor data = cursor.take(cursor.number());
            properties = QByteArray(reinterpret_cast<char const*>(data.here()), int(data.left()));
        }
        if (cursor.failed() || in > SevenZipMostCoderStreams || out > SevenZipMostCoderStreams)
            return damaged();
        if (coderId == aes)
            streams.encrypted = true;
        memory = sevenZipSaturatedSum(memory, sevenZipCoderMemory(coderId, properties));
        if (first && c == 0) {
            streams.firstCoderId = coderId;
            streams.firstProperties = properties;
        }
        inputs += in;
        outputs += out;
    }
    if (first)
        streams.firstCoders = coders;
    m_coderMemory = std::max(m_coderMemory, memory);
    if (outputs == 0 || inputs + 1 < outputs)
        return damaged();
    // Every output but one feeds an input; the one left is the folder's.
    std::vector<bool> boundOutputs(outputs);
    std::vector<bool> boundInputs(inputs);
    for (quint64 b = 0; b + 1 < outputs; ++b) {
        quint64 const in = cursor.number();
        quint64 const out = cursor.number();
        if (cursor.failed() || in >= inputs || out >= outputs || boundInputs[in] || boundOutputs[out])
            return damaged();
        boundInputs[in] = true;
        boundOutputs[out] = true;
    }
    quint64 const packed = inputs - (outputs - 1);
    if (packed > 1) {
        for (quint64 p = 0; p < packed; ++p) {
            if (cursor.number() >= inputs || cursor.failed())
                return damaged();
        }
    }
    mainOutput = quint64(std::find(boundOutputs.begin(), boundOutputs.end(), false) - boundOutputs.begin());
    return true;
}

bool SevenZipHeaderReader::readSubStreams(SevenZipCursor& cursor, SevenZipStreams& streams)
{
    quint64 id = cursor.number();
    quint64 total = 0;
    if (id == SevenZipIdNumUnpackStream) {
        for (SevenZipDataFolder& folder : streams.folders) {
            folder.streams = cursor.number();
            total = sevenZipSaturatedSum(total, folder.streams);
            if (cursor.failed())
                return damaged();
            if (total > m_mostStreams)
                return m_limits.maxEntries != 0 ? refuseEntries() : damaged();
        }
        id = cursor.number();
    } else {
        total = streams.folders.size();
    }
    streams.streamSizes.reserve(total);
    if (id == SevenZipIdSize) {
        for (SevenZipDataFolder const& folder : streams.folders) {
            if (folder.streams == 0)
                continue;
            quint64 sum = 0;
            for (quint64 i = 0; i + 1 < folder.streams; ++i) {
                quint64 const size = cursor.number();
                if (cursor.failed())
                    return damaged();
                sum = sevenZipSaturatedSum(sum, size);
                streams.streamSizes.push_back(size);
            }
            if (sum > folder.unpackSize)
                return damaged(QStringLiteral("its entries hold more than their folder"));
            streams.streamSizes.push_back(folder.unpackSize - sum);
        }
        id = cursor.number();
    } else {
        for (SevenZipDataFolder const& folder : streams.folders) {
            if (folder.streams > 1)
                return damaged();
            if (folder.streams == 1)
                streams.streamSizes.push_back(folder.unpackSize);
        }
    }
    if (id == SevenZipIdCrc) {
        // A folder's one stream whose checksum the folder gives has none here.
        quint64 digests = 0;
        for (SevenZipDataFolder const& folder : streams.folders)
            digests += folder.streams == 1 && folder.crcDefined ? 0 : folder.streams;
        if (!skipDigests(cursor, digests))
            return false;
        id = cursor.number();
    }
    if (cursor.failed() || id != SevenZipIdEnd)
        return damaged();
    return true;
}

bool SevenZipHeaderReader::skipDigests(SevenZipCursor& cursor, quint64 count)
{
    std::vector<bool> const defined = cursor.definedBits(count);
    quint64 const present = quint64(std::count(defined.begin(), defined.end(), true));
    if (cursor.failed() || present > cursor.left() / 4)
        return damaged();
    cursor.take(present * 4);
    return true;
}

bool SevenZipHeaderReader::decodeHeader(SevenZipCursor& cursor, std::vector<uchar>& header)
{
    SevenZipStreams streams;
    if (!readStreams(cursor, streams))
        return false;
    if (streams.encrypted)
        return unsupported(QStringLiteral("encryption"));
    if (streams.folders.size() != 1 || streams.packStreams != 1 || streams.streamSizes.size() != 1
        || streams.firstCoders != 1)
        return unsupported(QStringLiteral("a packed header of several parts"));
    if (streams.firstCoderId != QByteArray::fromHex("030101") && streams.firstCoderId != QByteArray::fromHex("21"))
        return unsupported(QStringLiteral("the coder %1 for itself")
                               .arg(QString::fromLatin1(streams.firstCoderId.toHex())));
    // The size that the header declares it unpacks to is held against the
    // bound before anything of it is unpacked.
    quint64 const size = streams.folders.front().unpackSize;
    quint64 const bound = SevenZipHeaderCheck::headerBound(m_limits);
    if (size > bound)
        return refuseHeader(bound);
    // The library allocates the header's dictionary as declared, to unpack
    // the header with it.
    if (!memoryAccepted(sevenZipSaturatedSum(m_headerHeld, size)))
        return false;
    m_coderMemory = 0;
    m_headerHeld = sevenZipSaturatedSum(m_headerHeld, size);
    if (!unpack(streams, size, header))
        return false;
    if (streams.firstCrcDefined && streams.firstCrc != crc32_z(0, header.data(), header.size()))
        return damaged(QStringLiteral("it does not match its checksum once unpacked"));
    return true;
}

bool SevenZipHeaderReader::unpack(SevenZipStreams const& streams, quint64 size, std::vector<uchar>& header)
{
    bool const lzma2 = streams.firstCoderId.size() == 1;
    lzma_filter filters[2] = {{lzma2 ? LZMA_FILTER_LZMA2 : LZMA_FILTER_LZMA1, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
    QByteArray const& properties = streams.firstProperties;
    if (lzma_properties_decode(&filters[0], nullptr, reinterpret_cast<uint8_t const*>(properties.constData()),
                               size_t(properties.size()))
        != LZMA_OK)
        return damaged(QStringLiteral("its coder's properties are not valid"));
    // A dictionary larger than what it unpacks to is never used; the
    // decoder would allocate it all the same.
    auto* const options = static_cast<lzma_options_lzma*>(filters[0].options);
    options->dict_size = quint32(std::max<quint64>(LZMA_DICT_SIZE_MIN, std::min<quint64>(options->dict_size, size)));
    lzma_stream stream = LZMA_STREAM_INIT;
    lzma_ret status = lzma_raw_decoder(&stream, filters);
    std::free(filters[0].options);
    if (status != LZMA_OK)
        return damaged(QStringLiteral("its coder's properties are not valid"));
    header.assign(size, 0);
    std::vector<uchar> input(SevenZipReadBlock);
    quint64 packedLeft = streams.firstPackSize;
    qint64 offset = SevenZipStartHeaderSize + qint64(streams.packPosition);
    stream.next_out = header.data();
    stream.avail_out = header.size();
    bool readFailed = false;
    while (stream.avail_out > 0) {
        if (stream.avail_in == 0 && packedLeft > 0) {
            qint64 const length = qint64(std::min<quint64>(packedLeft, quint64(SevenZipReadBlock)));
            if (!readAt(offset, reinterpret_cast<char*>(input.data()), length)) {
                readFailed = true;
                break;
            }
            offset += length;
            packedLeft -= quint64(length);
            stream.next_in = input.data();
            stream.avail_in = size_t(length);
        }
        status = lzma_code(&stream, LZMA_RUN);
        if (status != LZMA_OK)
            break;
    }
    bool const whole = stream.avail_out == 0;
    lzma_end(&stream);
    if (readFailed)
        return endsEarly();
    if (!whole)
        return damaged(QStringLiteral("it does not unpack"));
    return true;
}

bool SevenZipHeaderReader::checkHeader(SevenZipCursor& cursor)
{
    quint64 id = cursor.number();
    if (id == SevenZipIdArchiveProperties) {
        // Read as the archive library reads them, a property's data would
        // be read as further properties and the header after them
        // differently from here; no tool writes any.
        if (cursor.byte() != SevenZipIdEnd)
            return unsupported(QStringLiteral("archive properties"));
        id = cursor.number();
    }
    SevenZipStreams streams;
    if (id == SevenZipIdMainStreamsInfo) {
        if (!readStreams(cursor, streams))
            return false;
        id = cursor.number();
    }
    if (id == SevenZipIdFilesInfo) {
        if (!checkFiles(cursor, streams))
            return false;
        id = cursor.number();
    } else if (!streams.streamSizes.empty()) {
        return damaged(QStringLiteral("its data belongs to no entry"));
    }
    if (cursor.failed() || id != SevenZipIdEnd)
        return damaged();
    // What the read unpacks, entries' data or not, through every coder.
    quint64 total = 0;
    for (SevenZipDataFolder const& folder : streams.folders)
        total = sevenZipSaturatedSum(total, folder.unpackTotal);
    ArchiveReadBounds bounds(m_limits, m_archiveSize);
    if (!bounds.acceptBytes(total, m_archiveSize)) {
        m_refusal = bounds.refusal();
        return false;
    }
    return memoryAccepted(m_headerHeld);
}

bool SevenZipHeaderReader::checkFiles(SevenZipCursor& cursor, SevenZipStreams const& streams)
{
    quint64 const count = cursor.number();
    if (cursor.failed())
        return damaged();
    if (m_limits.maxEntries != 0 && count > m_limits.maxEntries)
        return refuseEntries();
    // Each entry has a name of two bytes at least.
    if (count > cursor.left() / 2)
        return damaged();
    std::vector<bool> emptyStream(count, false);
    std::vector<quint32> attributes(count, 0);
    // Where each name starts in the header, and its length in UTF-16 units.
    std::vector<std::pair<uchar const*, quint64>> names;
    // The properties are read as the archive library reads them: its type
    // in one byte, and those it knows by their contents, whatever size they
    // declare, so that nothing it reads in a property's tail is skipped
    // here. It fails on a property given twice.
    bool emptyStreamSeen = false;
    bool emptyFileSeen = false;
    bool antiSeen = false;
    bool namesSeen = false;
    bool attributesSeen = false;
    quint64 emptyCount = 0;
    for (;;) {
        uchar const type = cursor.byte();
        if (cursor.failed())
            return damaged();
        if (type == SevenZipIdEnd)
            break;
        quint64 const size = cursor.number();
        if (cursor.failed() || size > cursor.left())
            return damaged();
        switch (type) {
        case SevenZipIdEmptyStream:
            if (std::exchange(emptyStreamSeen, true))
                return damaged();
            emptyStream = cursor.bits(count);
            emptyCount = quint64(std::count(emptyStream.begin(), emptyStream.end(), true));
            break;
        case SevenZipIdEmptyFile:
        case SevenZipIdAnti: {
            // Before any entry without data the library skips them.
            if (emptyCount == 0) {
                cursor.take(size);
                break;
            }
            if (std::exchange(type == SevenZipIdAnti ? antiSeen : emptyFileSeen, true))
                return damaged();
            cursor.bits(emptyCount);
            break;
        }
        case SevenZipIdCreationTime:
        case SevenZipIdAccessTime:
        case SevenZipIdModificationTime: {
            uchar const all = cursor.byte();
            std::vector<bool> const defined = all != 0 ? std::vector<bool>() : cursor.bits(count);
            if (cursor.byte() != 0)
                cursor.number();
            quint64 const times = all != 0 ? count : quint64(std::count(defined.begin(), defined.end(), true));
            if (times > cursor.left() / 8)
                return damaged();
            cursor.take(times * 8);
            break;
        }
        case SevenZipIdName: {
            if (std::exchange(namesSeen, true))
                return damaged();
            SevenZipCursor property = cursor.take(size);
            if (property.byte() != 0)
                return unsupported(QStringLiteral("names stored apart"));
            while (property.left() > 0 && names.size() <= count) {
                uchar const* const start = property.here();
                quint64 units = 0;
                while (property.left() >= 2 && (start[2 * units] != 0 || start[2 * units + 1] != 0)) {
                    property.take(2);
                    ++units;
                }
                if (property.left() < 2)
                    return damaged(QStringLiteral("a name does not end"));
                property.take(2);
                names.emplace_back(start, units);
            }
            if (property.failed())
                return damaged();
            break;
        }
        case SevenZipIdAttributes: {
            if (std::exchange(attributesSeen, true))
                return damaged();
            // The library reads the byte that tells whether all are defined
            // and the next one, then the bits when not all are.
            uchar const all = cursor.byte();
            uchar const external = cursor.byte();
            if (all != 0 && external != 0)
                return unsupported(QStringLiteral("attributes stored apart"));
            std::vector<bool> const defined = all != 0 ? std::vector<bool>(count, true) : cursor.bits(count);
            for (quint64 i = 0; i < count && !cursor.failed(); ++i) {
                if (defined[i])
                    attributes[i] = quint32(cursor.fixed(4));
            }
            break;
        }
        default:
            cursor.take(size);
            break;
        }
        if (cursor.failed())
            return damaged();
    }
    if (names.size() != count)
        return damaged(QStringLiteral("its entries do not all have a name"));
    ArchiveReadBounds bounds(m_limits, m_archiveSize);
    quint64 stream = 0;
    for (quint64 i = 0; i < count; ++i) {
        QString name(int(names[i].second), Qt::Uninitialized);
        for (quint64 u = 0; u < names[i].second; ++u)
            name[int(u)] = QChar(ushort(names[i].first[2 * u] | (names[i].first[2 * u + 1] << 8)));
        quint64 size = 0;
        if (!emptyStream[i]) {
            if (stream >= streams.streamSizes.size())
                return damaged(QStringLiteral("its entries hold more data than its folders"));
            size = streams.streamSizes[stream++];
        }
        // The archive library reads a link's body whole with the header;
        // no archive of ours holds one.
        quint32 const attribute = attributes[i];
        bool const unixLink = ((attribute >> 16) & SevenZipUnixTypeMask) == SevenZipUnixLink;
        if (unixLink || (attribute & SevenZipReparsePoint) != 0) {
            m_refusal = QStringLiteral("Refused entry '%1': it is a symbolic link, which is not accepted")
                            .arg(ArchiveReadBounds::quotedName(name));
            return false;
        }
        qint64 const declared = size > quint64(std::numeric_limits<qint64>::max())
            ? std::numeric_limits<qint64>::max() : qint64(size);
        if (!bounds.passEntry(name, declared)) {
            m_refusal = bounds.refusal();
            return false;
        }
    }
    if (stream != streams.streamSizes.size())
        return damaged(QStringLiteral("its folders hold data of no entry"));
    return true;
}

} // namespace

SevenZipHeaderCheck::SevenZipHeaderCheck(ArchiveReadLimits const& limits) : m_limits(limits)
{
}

quint64 SevenZipHeaderCheck::headerBound(ArchiveReadLimits const& limits)
{
    if (limits.maxEntries == 0 || limits.maxPathBytes <= 0)
        return SevenZipMostHeader;
    // A name is held in UTF-16: two bytes at most for each byte of its
    // UTF-8 form, and two for its end.
    quint64 const perEntry = 2 * quint64(limits.maxPathBytes) + 2 + SevenZipEntryAllowance;
    if (limits.maxEntries > (SevenZipMostHeader - SevenZipHeaderAllowance) / perEntry)
        return SevenZipMostHeader;
    return limits.maxEntries * perEntry + SevenZipHeaderAllowance;
}

bool SevenZipHeaderCheck::check(QIODevice& device, qint64 base)
{
    qint64 const position = device.pos();
    qint64 const size = std::max(device.size(), base);
    SevenZipHeaderReader reader(m_limits, device, base, quint64(size - base));
    bool const ok = reader.read();
    m_refusal = reader.refusal();
    device.seek(position);
    return ok;
}
