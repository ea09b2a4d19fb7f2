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
    // Written beside and renamed into place: a write that fails, also at the
    // very end, leaves the old file as it was and reports the failure.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    status->exportAsXML(&file);
    // A short write while the buffer empties (a full disk) sets no error that
    // commit() sees: it is caught here.
    if (!file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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
    written = archive.close() && written && file.flush();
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
    if (destinationPath.isNull()) {
        QFile::remove(temporaryPath);
        return true;
    }
    QFileInfo const source(temporaryPath);
    QFileInfo const destination(destinationPath);
    // Choosing the received file itself as the destination must not lose it.
    if (source.exists() && destination.exists() && source.canonicalFilePath() == destination.canonicalFilePath())
        return true;

    // The copy is written beside the destination and renamed over it, and the
    // received file goes only once the copy is in place: a failure on the way
    // loses neither the user's older file nor the received one.
    QFile input(temporaryPath);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    QSaveFile output(destinationPath);
    if (!output.open(QIODevice::WriteOnly))
        return false;
    while (!input.atEnd()) {
        QByteArray const chunk = input.read(1 << 16);
        if (chunk.isEmpty() || output.write(chunk) != chunk.size()) {
            output.cancelWriting();
            return false;
        }
    }
    // flush() catches a short write of the buffered tail, which commit() misses.
    if (input.error() != QFileDevice::NoError || !output.flush()) {
        output.cancelWriting();
        return false;
    }
    if (!output.commit())
        return false;
    input.close();
    QFile::remove(temporaryPath);
    return true;
}
