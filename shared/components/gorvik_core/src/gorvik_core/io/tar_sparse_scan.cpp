#include "tar_sparse_scan.h"
#include "archive_read_bounds.h"

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

constexpr int TarNameOffset = 0;
constexpr int TarNameSize = 100;
constexpr int TarSizeOffset = 124;
constexpr int TarSizeSize = 12;
constexpr int TarChecksumOffset = 148;
constexpr int TarChecksumSize = 8;
constexpr int TarTypeOffset = 156;
constexpr int TarMagicOffset = 257;
constexpr int TarPrefixOffset = 345;
constexpr int TarPrefixSize = 155;
// The first byte of the first sparse offset of a GNU header, which the
// library looks at to read the header's sparse map.
constexpr int GnuSparseOffset = 386;
constexpr char GnuMagic[] = "ustar  ";
constexpr char UstarMagic[] = "ustar";

// The pax keys whose records the library turns into a sparse map.
constexpr std::string_view SparseKeys[] = {"GNU.sparse.", "SUN.holesdata"};

quint64 const MostNumber = std::numeric_limits<quint64>::max();

// A number field as the library reads it: octal after spaces and tabs, or
// base 256 when its first byte's high bit is set; negative ones as 0.
quint64 tarNumber(char const* field, int size)
{
    auto const* bytes = reinterpret_cast<uchar const*>(field);
    quint64 value = 0;
    if (bytes[0] & 0x80) {
        if (bytes[0] & 0x40)
            return 0;
        value = bytes[0] & 0x3F;
        for (int i = 1; i < size; ++i) {
            if (value > (MostNumber >> 8))
                return MostNumber;
            value = (value << 8) | bytes[i];
        }
        return value;
    }
    int i = 0;
    while (i < size && (bytes[i] == ' ' || bytes[i] == '\t'))
        ++i;
    for (; i < size && bytes[i] >= '0' && bytes[i] <= '7'; ++i) {
        if (value > (MostNumber >> 3))
            return MostNumber;
        value = value * 8 + quint64(bytes[i] - '0');
    }
    return value;
}

// Whether the block holds a header by its checksum, summed over unsigned
// bytes or signed ones as the library accepts either.
bool checksumHolds(char const* block)
{
    char const* field = block + TarChecksumOffset;
    int i = 0;
    while (i < TarChecksumSize && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    bool const negative = i < TarChecksumSize && field[i] == '-';
    qint64 stored = 0;
    for (i += negative ? 1 : 0; i < TarChecksumSize && field[i] >= '0' && field[i] <= '7'; ++i)
        stored = stored * 8 + (field[i] - '0');
    if (negative)
        stored = -stored;
    qint64 unsignedSum = 0;
    qint64 signedSum = 0;
    for (int b = 0; b < 512; ++b) {
        char const c = b >= TarChecksumOffset && b < TarChecksumOffset + TarChecksumSize ? ' ' : block[b];
        unsignedSum += uchar(c);
        signedSum += static_cast<signed char>(c);
    }
    return stored == unsignedSum || stored == signedSum;
}

QString fieldText(char const* field, int size)
{
    return QString::fromUtf8(field, int(::strnlen(field, size_t(size))));
}

// The entry's name as its header gives it; for a pax header, the name of
// the entry it belongs to as the tools name such headers (the pax header's
// folder, "PaxHeader", "PaxHeaders" or "PaxHeaders.<number>", dropped).
QString entryName(char const* block, bool pax)
{
    QString name = fieldText(block + TarNameOffset, TarNameSize);
    bool const ustar = std::memcmp(block + TarMagicOffset, UstarMagic, sizeof UstarMagic) == 0;
    QString const prefix = ustar ? fieldText(block + TarPrefixOffset, TarPrefixSize) : QString();
    if (!prefix.isEmpty())
        name = prefix + QLatin1Char('/') + name;
    if (!pax)
        return name;
    QStringList parts = name.split(QLatin1Char('/'));
    parts.erase(std::remove_if(parts.begin(), parts.end(),
                               [](QString const& part) { return part.startsWith(QLatin1String("PaxHeader")); }),
                parts.end());
    return parts.join(QLatin1Char('/'));
}

} // namespace

bool TarSparseScan::feed(char const* data, qint64 length)
{
    while (length > 0 && m_refusal.isEmpty()) {
        if (m_filled == 0 && length >= BlockSize) {
            checkBlock(data);
            data += BlockSize;
            length -= BlockSize;
            continue;
        }
        int const part = int(std::min<qint64>(length, BlockSize - m_filled));
        std::memcpy(m_block + m_filled, data, size_t(part));
        m_filled += part;
        data += part;
        length -= part;
        if (m_filled == BlockSize) {
            m_filled = 0;
            checkBlock(m_block);
        }
    }
    return m_refusal.isEmpty();
}

void TarSparseScan::checkBlock(char const* block)
{
    if (m_recordsLeft > 0) {
        int const part = int(std::min<quint64>(m_recordsLeft, BlockSize));
        lookThroughRecords(block, part);
        m_recordsLeft -= quint64(part);
        if (m_recordsLeft == 0)
            m_tail.clear();
        if (!m_refusal.isEmpty())
            return;
    }
    char const type = block[TarTypeOffset];
    bool const pax = type == 'x' || type == 'X' || type == 'g';
    // The library reads a GNU header's sparse map for every type that it
    // does not take as a header of another kind.
    bool const gnu = std::memcmp(block + TarMagicOffset, GnuMagic, sizeof GnuMagic) == 0;
    bool const oldSparse = type == 'S'
        || (gnu && block[GnuSparseOffset] != 0 && std::string_view("AgKLVXx").find(type) == std::string_view::npos);
    if ((!pax && !oldSparse) || !checksumHolds(block))
        return;
    if (oldSparse) {
        m_refusal = ArchiveReadBounds::sparseRefusal(entryName(block, false));
        return;
    }
    quint64 const size = tarNumber(block + TarSizeOffset, TarSizeSize);
    quint64 const padded = size > MostNumber - (BlockSize - 1) ? MostNumber : (size + BlockSize - 1) / BlockSize * BlockSize;
    m_recordsLeft = std::max(m_recordsLeft, padded);
    m_recordsEntry = entryName(block, true);
}

void TarSparseScan::lookThroughRecords(char const* data, int length)
{
    QByteArray const text = m_tail + QByteArray::fromRawData(data, length);
    for (std::string_view const key : SparseKeys) {
        if (std::string_view(text.constData(), size_t(text.size())).find(key) != std::string_view::npos) {
            m_refusal = ArchiveReadBounds::sparseRefusal(m_recordsEntry);
            return;
        }
    }
    m_tail = text.right(TailSize);
}
