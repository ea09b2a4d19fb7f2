#include "fuzz_feeders.h"
#include "scratch_folder.h"

#include <gorvik_core/io/archive_read_limits.h>
#include <gorvik_core/io/file_archive.h>
#include <gorvik_core/io/seven_zip_header_check.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>

#include <zlib.h>

namespace {

void putLittleEndian(QByteArray& bytes, int at, quint64 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

quint64 readLittleEndian(QByteArray const& bytes, int at, int size)
{
    quint64 value = 0;
    for (int i = 0; i < size; ++i)
        value |= quint64(uchar(bytes[at + i])) << (8 * i);
    return value;
}

// Makes both checksums of the start header right, so that changed headers
// reach the parsing behind them.
void fixChecksums(QByteArray& bytes)
{
    if (bytes.size() < 32)
        return;
    quint64 const offset = readLittleEndian(bytes, 12, 8);
    quint64 const size = readLittleEndian(bytes, 20, 8);
    quint64 const room = quint64(bytes.size()) - 32;
    if (offset <= room && size <= room - offset) {
        auto const* header = reinterpret_cast<Bytef const*>(bytes.constData()) + 32 + offset;
        putLittleEndian(bytes, 28, crc32(0, header, uInt(size)), 4);
    }
    putLittleEndian(bytes, 8, crc32(0, reinterpret_cast<Bytef const*>(bytes.constData()) + 12, 20), 4);
}

} // namespace

bool feedSevenZipHeader(std::uint8_t const* data, std::size_t size)
{
    if (size < 1)
        return true;
    QByteArray bytes(reinterpret_cast<char const*>(data + 1), int(size - 1));
    if (data[0] & 1)
        fixChecksums(bytes);

    // The bounds of the fixture packs' reader, the program's reader of
    // 7-Zip archives.
    ArchiveReadLimits limits;
    limits.maxEntries = 10000;
    limits.maxPathBytes = 255;
    limits.maxDepth = 4;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    SevenZipHeaderCheck check(limits);
    bool const accepted = check.check(buffer, 0);
    // A refusal always says why, and the device stays where it was.
    if (accepted == !check.refusal().isEmpty() || buffer.pos() != 0)
        return false;
    if (!accepted || !(data[0] & 2))
        return true;

    // What the check accepts is read by the archive library within the
    // bounds.
    QString const destination = ScratchFolder::path() + QStringLiteral("/seven_zip");
    QDir(destination).removeRecursively();
    FileArchive archive;
    archive.setReadInThisProcess(true);
    archive.setReadLimits(limits);
    archive.setSyncToDisk(false);
    if (archive.open(FileArchive::Read, buffer, FileArchive::SevenZip, FileArchive::DefaultCompression))
        archive.readContents(destination);
    archive.close();
    QDir(destination).removeRecursively();
    return true;
}
