#include "processor_status_exporter.h"

#include <processor_comms/processor_comms.h>
#include <processor_comms/processor_status.h>
#include <processor_comms/socket_id.h>
#include <processor_comms/system_packets.h>

#include <gorvik_core/io/file_archive.h>
#include <os/file_system.h>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr unsigned int statusExportRequestTimeoutMs = 50;

} // namespace

QByteArray const& ProcessorStatusExporter::debugfsText()
{
    static QByteArray const text("Debugfs not supported");
    return text;
}

bool ProcessorStatusExporter::exportProcessorStatusFromRemote()
{
    ProcessorComms* const comms = ProcessorComms::instance();
    if (!comms)
        return false;
    StatusExportDataRequestPacket const request;
    return comms->sendPacket(unsigned(SocketIds::ConnectedPeer), &request, statusExportRequestTimeoutMs);
}

bool ProcessorStatusExporter::exportProcessorStatus(ProcessorStatus const* status, QString const& path)
{
    if (path.isNull() || !status)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    status->exportAsXML(&file);
    return file.error() == QFileDevice::NoError;
}

QString ProcessorStatusExporter::cleanSerialNumber(ProcessorStatus const& status)
{
    // The serial comes from the processor: "/" or ".." in it must not steer
    // the archive or its entries out of their folder.
    QString serial = status.serialNumber.toString();
    FileSystem::cleanFileName(serial);
    return serial;
}

QString ProcessorStatusExporter::createProcessorStatusFile(ProcessorStatus const* status)
{
    return createProcessorStatusFile(status, QDateTime::currentDateTime());
}

QString ProcessorStatusExporter::createProcessorStatusFile(ProcessorStatus const* status, QDateTime const& now)
{
    if (!status)
        return QString();
    // An unusable temporary folder reads as an empty path, which would put the
    // archive in the working folder instead.
    QString const folder = QDir::tempPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    QString const serial = cleanSerialNumber(*status);
    QString const path = QDir(folder)
                             .filePath(serial + QStringLiteral("_processor_status_")
                                       + now.toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss")) + QStringLiteral(".zip"));

    QByteArray xml;
    {
        QBuffer buffer(&xml);
        buffer.open(QIODevice::WriteOnly);
        status->exportAsXML(&buffer);
    }

    // Written beside and renamed into place: a failed archive leaves nothing,
    // and a link planted under the predictable name is replaced, not followed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    FileArchive archive;
    bool written = archive.open(FileArchive::Write, file, FileArchive::Zip, FileArchive::DefaultCompression)
        && archive.addEntry(debugfsText(), serial + QStringLiteral("_debugfs.txt"))
        && archive.addEntry(xml, serial + QStringLiteral("_state.xml"));
    written = archive.close() && written;
    if (!written) {
        file.cancelWriting();
        return QString();
    }
    if (!file.commit())
        return QString();
    return path;
}

bool ProcessorStatusExporter::saveProcessorStatusFile(QString const& temporaryPath, QString const& destinationPath)
{
    bool copied = true;
    if (!destinationPath.isNull()) {
        QFileInfo const source(temporaryPath);
        QFileInfo const destination(destinationPath);
        // Choosing the received file itself as the destination must not lose it.
        if (source.exists() && destination.exists() && source.canonicalFilePath() == destination.canonicalFilePath())
            return true;
        QFile::remove(destinationPath);
        copied = QFile::copy(temporaryPath, destinationPath);
    }
    QFile::remove(temporaryPath);
    return copied;
}
