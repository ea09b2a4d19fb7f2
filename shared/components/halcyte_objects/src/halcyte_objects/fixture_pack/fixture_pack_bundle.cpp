#include "fixture_pack.h"

#include <gorvik_core/io/file_archive.h>

#include <os/message_handler.h>

#include <QDir>
#include <QFile>
#include <QObject>

#include <optional>

// The bundle operations of FixturePack: reading a bundle's identity and
// expanding a bundle into a folder.

namespace {

constexpr quint16 firstSevenZipVersion = 2;

void report(MessageHandler* messages, QString const& text)
{
    if (messages)
        messages->handleStringMessage(text);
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
    if (!archive.readContents(folderPath)) {
        report(messages, QObject::tr("Unable to extract pack from '%1' to '%2'.").arg(bundlePath, folderPath));
        return Id();
    }
    return header->getPackId();
}
