#include "fixture_pack.h"

#include "fixture_pack_folder_p.h"

#include <gorvik_core/io/archive_read_limits.h>
#include <gorvik_core/io/file_archive.h>

#include <os/message_handler.h>

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QObject>

#include <optional>

// The bundle operations of FixturePack: reading a bundle's identity,
// expanding a bundle into a folder and writing a folder as a bundle.

namespace {

constexpr quint16 firstSevenZipVersion = 2;

void report(MessageHandler* messages, QString const& text)
{
    if (messages)
        messages->handleStringMessage(text);
}

// Bundles lying in the pack folder are not part of the pack. The test is on
// the end of the name, dot or not, as bundles have always been told apart.
bool isBundle(QString const& absolutePath)
{
    return absolutePath.endsWith(QLatin1String("qfp")) || absolutePath.endsWith(QLatin1String("qfpz"));
}

// Adds the folder's visible top-level files except bundles, each under its
// bare name, in the order the file system lists them; stops at the first
// file that cannot be added.
bool addFolderFiles(FileArchive& archive, QDir const& folder)
{
    QFileInfoList const entries = folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (QFileInfo const& entry : entries) {
        QString const path = entry.absoluteFilePath();
        if (isBundle(path))
            continue;
        if (!archive.addEntry(path, entry.fileName()))
            return false;
    }
    return true;
}

} // namespace

FixturePack::Id FixturePack::getIdFromArchive(QString const& bundlePath)
{
    QFile file(bundlePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return Id();
    std::optional<Header> const header = Header::readHeader(file);
    if (!header || header->getFormatVersion() > Header::currentFormatVersion)
        return Id();
    return header->getPackId();
}

// What a real pack holds, with a wide margin: its folder's files at the top,
// each under its bare name (manifest, manufacturer list, a template per
// fixture type, images and firmware parts: hundreds of files and tens of
// megabytes for the largest packs). The total bounds the unpacking; no bound
// relative to the bundle's size is set, as LZMA2 shrinks what a pack may
// well hold thousands of times (near-identical templates, a firmware part
// padded with 0xFF), and every pack this program writes within the total
// must unpack. A pack re-made with the 7-Zip tool at its heavier presets
// (-mx=8 and -mx=9) declares a 256 MB LZMA or LZMA2 dictionary or a 256 MB
// PPMd model for a pack of the total's size, which the decoder allocates
// whole: the memory holds that, the header at its bound and the library's
// buffers beside it.
ArchiveReadLimits FixturePack::readLimits()
{
    ArchiveReadLimits limits;
    limits.maxEntries = 10000;
    limits.maxPathBytes = 255;
    limits.maxDepth = 4;
    limits.maxBytes = quint64(1) << 30;
    limits.maxMemory = quint64(320) * 1024 * 1024;
    return limits;
}

FixturePack::Id FixturePack::unzip(
    QString const& bundlePath, QString const& folderPath, ProgressHandler* progress, MessageHandler* messages)
{
    QDir folder(folderPath);
    if (folder.exists())
        folder.removeRecursively();
    if (!QDir().mkdir(folderPath)) {
        report(messages, QObject::tr("Unable to extract pack from '%1' to '%2'.").arg(bundlePath, folderPath));
        return Id();
    }

    QFile file(bundlePath);
    if (!file.open(QIODevice::ReadOnly)) {
        report(messages, QObject::tr("Cannot open '%1'").arg(bundlePath));
        return Id();
    }
    if (file.size() == 0) {
        report(messages, QObject::tr("File '%1' has zero size").arg(bundlePath));
        return Id();
    }
    std::optional<Header> const header = Header::readHeader(file);
    if (!header) {
        report(messages, QObject::tr("'%1' is not a valid fixture pack.").arg(bundlePath));
        return Id();
    }
    quint16 const formatVersion = header->getFormatVersion();
    if (formatVersion > Header::currentFormatVersion) {
        report(messages,
            QObject::tr("'%1' is in a more recent format version than this application supports.").arg(bundlePath));
        return Id();
    }

    // The archive runs from right after the header to the end of the file;
    // its container follows the format version, never the file's suffix.
    FileArchive::Format const format
        = formatVersion >= firstSevenZipVersion ? FileArchive::SevenZip : FileArchive::TarGz;
    FileArchive archive;
    archive.setProgressHandler(progress);
    if (!archive.open(FileArchive::Read, file, format, FileArchive::DefaultCompression)) {
        report(messages, QObject::tr("Unable to open pack from '%1' as %2.").arg(bundlePath).arg(int(format)));
        return Id();
    }
    archive.setReadLimits(readLimits());
    if (!archive.readContents(folderPath)) {
        // A container that is not of the format is told as before the read,
        // though it is opened where it is read.
        if (archive.openFailed()) {
            report(messages, QObject::tr("Unable to open pack from '%1' as %2.").arg(bundlePath).arg(int(format)));
            return Id();
        }
        report(messages, QObject::tr("Unable to extract pack from '%1' to '%2'.").arg(bundlePath, folderPath));
        // Why, so that a refused or damaged pack, or a full disk, is told apart.
        report(messages, archive.errorString());
        return Id();
    }
    return header->getPackId();
}

bool FixturePack::zipInto(FixturePack const& pack, QIODevice& device, ProgressHandler* progress)
{
    QByteArray const header = Header(pack.id, Header::currentFormatVersion).toBytes();
    bool ok = device.write(header) == header.size();

    FileArchive archive;
    archive.setProgressHandler(progress);
    if (ok)
        ok = archive.open(FileArchive::Write, device, FileArchive::SevenZip, FileArchive::Lzma2Compression);
    if (ok)
        ok = addFolderFiles(archive, pack.folder);
    ok = archive.close() && ok;
    // A file buffers what it is given; its last bytes can still fail here.
    if (auto* const file = qobject_cast<QFileDevice*>(&device))
        ok = file->flush() && ok;
    device.close();
    return ok;
}

bool FixturePack::zip(
    FixturePack const& pack, QString const& bundlePath, ProgressHandler* progress, MessageHandler* messages)
{
    if (!FixturePackFolder::isSet(pack.folder)) {
        report(messages, QObject::tr("Failed to zip fixture pack %1, pack doesn't exist").arg(pack.name));
        return false;
    }
    QFile file(bundlePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (zipInto(pack, file, progress))
        return true;
    // A header-only or cut-off bundle would later pass for a damaged pack.
    file.remove();
    return false;
}
