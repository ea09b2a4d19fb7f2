#include "simulated_processor.h"

#include <appengine/processor_status_exporter.h>
#include <halcyte_objects/vocabulary/file_type.h>
#include <processor_comms/file_chunk_packet.h>
#include <processor_comms/file_header_packet.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/processor_status.h>
#include <processor_comms/processor_comms.h>
#include <processor_comms/system_packets.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

// Files go out packet by packet through reply(), so that a test can hold,
// delay, stall or stop them midway, as a busy or failing processor would.

namespace {

// How many bytes of file chunks go out in one write at most.
constexpr int fileWriteBytes = 64 * 1024;

} // namespace

void SimulatedProcessor::setNextFileMode(FileSendMode mode, quint32 bytes)
{
    m_fileMode = mode;
    m_fileModeBytes = bytes;
}

bool SimulatedProcessor::sendGeneratedFile(FileType type, quint32 size, QByteArray const& metadata)
{
    if (m_peer == -1)
        return false;
    QByteArray data(int(size), Qt::Uninitialized);
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i % 251);
    return sendFileBytes(unsigned(m_peer), type,
                         QStringLiteral("generated.%1").arg(Halcyte::fileSuffix(type)), data, metadata);
}

bool SimulatedProcessor::sendFileFrom(unsigned int socketId, FileType type, QString const& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray const data = file.readAll();
    if (data.isEmpty())
        return false;
    return sendFileBytes(socketId, type, QFileInfo(path).fileName(), data, QByteArray());
}

bool SimulatedProcessor::sendFileBytes(unsigned int socketId, FileType type, QString const& name,
                                       QByteArray const& data, QByteArray const& metadata)
{
    // A new file ends one that stalls, as on a real processor.
    m_outgoing.reset();
    // What this call sends waits when the file is to be held.
    struct Holding {
        bool& flag;
        ~Holding() { flag = false; }
    } const holding{m_holdingFile};
    m_holdingFile = std::exchange(m_holdNextFile, false);
    FileHeaderPacket header;
    header.fileType = quint8(type);
    header.name = name;
    header.size = quint32(data.size());
    header.metadata = metadata;
    reply(socketId, &header);

    m_outgoing = std::make_unique<OutgoingFile>();
    m_outgoing->socketId = socketId;
    m_outgoing->data = data;
    FileSendMode const mode = m_fileMode;
    quint32 const limit = mode == FileSendMode::Whole ? header.size : std::min(m_fileModeBytes, header.size);
    m_fileMode = FileSendMode::Whole;
    sendFileChunks(limit);
    if (!m_outgoing)
        return true;
    if (mode == FileSendMode::Stop) {
        m_outgoing.reset();
        log(131, QStringLiteral("File %1 given up after %2 bytes").arg(name).arg(limit));
        CancelFileTransferPacket const cancel;
        reply(socketId, &cancel);
    } else {
        log(134, QStringLiteral("File %1 stalls after %2 bytes").arg(name).arg(limit));
    }
    return true;
}

void SimulatedProcessor::sendFileChunks(quint32 upTo)
{
    OutgoingFile& file = *m_outgoing;
    FileChunkPacket chunk;
    // Chunks that go straight out (none held, delayed or waiting behind a
    // held file) are written a few dozen at a time: the same bytes in the
    // same order, in fewer writes.
    bool const direct = !m_holdingFile && m_held.count(FileChunkPacket::TypeCode) == 0
                        && m_delays.count(FileChunkPacket::TypeCode) == 0;
    QByteArray batch;
    int batched = 0;
    while (file.sent < upTo) {
        quint32 const length = std::min<quint32>(ProcessorComms::fileChunkSize, upTo - file.sent);
        chunk.sequence = file.sequence++;
        chunk.data = file.data.mid(int(file.sent), int(length));
        file.sent += length;
        if (!direct) {
            reply(file.socketId, &chunk);
            continue;
        }
        batch += chunk.serialise();
        ++batched;
        if (batch.size() >= fileWriteBytes || file.sent == upTo) {
            sendNow(file.socketId, batch, FileChunkPacket::TypeCode, batched);
            batch.clear();
            batched = 0;
        }
    }
    if (file.sent == quint32(file.data.size())) {
        m_sentFile = file.data;
        m_fileSentWhole = true;
        m_outgoing.reset();
    }
}

QByteArray SimulatedProcessor::sentFileHash() const
{
    return m_fileSentWhole ? QCryptographicHash::hash(m_sentFile, QCryptographicHash::Sha256) : QByteArray();
}

bool SimulatedProcessor::resumeFile()
{
    if (!m_outgoing)
        return false;
    sendFileChunks(quint32(m_outgoing->data.size()));
    return true;
}

ProcessorStatus SimulatedProcessor::statusRecord() const
{
    ProcessorStatus status;
    status.initialiseForPlatform(m_options.platform);
    status.serialNumber.set(m_options.serial.toLatin1());
    status.firmwareVersion = SoftwareVersion::fromString(m_options.version);
    // The simulator is built from the client's sources: it reports their revision.
    status.buildRevision.set(SoftwareVersion::getBuildRevision().toLatin1());
    // The model code that each platform's processors report.
    switch (m_options.platform) {
    case 0:
        status.productType = 1;
        break;
    case 1:
        status.productType = 3;
        break;
    case 2:
        status.productType = 4;
        break;
    case 3:
        status.productType = 7;
        break;
    case 6:
        status.productType = 9;
        break;
    default:
        status.productType = 0;
        break;
    }
    status.ipAddress = 0x7F000001;
    status.subnetMask = 0xFF000000;
    status.userStorageCapacity = 8 * 1048576;
    status.userStorageAvailable = 6 * 1048576;
    status.systemStorageCapacity = 2 * 1048576;
    status.systemStorageAvailable = 1048576;
    status.uptimeAtSend = 3723000;
    status.portCount = 4;
    status.w6.fanStatus = {true, true};
    status.w6.fanSpeed = {2400, 2450};
    status.pelgrave.fanStatus = {true, true};
    status.pelgrave.fanSpeed = {2400, 2450};
    status.welk.fanStatus = {true, true, true};
    status.welk.fanSpeed = {2400, 2450, 2500};
    return status;
}

void SimulatedProcessor::sendStatusArchive(unsigned int socketId)
{
    ProcessorStatus const status = statusRecord();
    QString const path = ProcessorStatusExporter::createProcessorStatusFile(&status);
    // The proposed name travels as text ended by a zero byte; what follows
    // it is not part of the name.
    QByteArray metadata = m_statusArchiveName.isEmpty() ? QFileInfo(path).fileName().toLatin1() : m_statusArchiveName;
    metadata += '\0';
    metadata += "status";
    QFile file(path);
    QByteArray const data = !path.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    if (!path.isEmpty())
        QFile::remove(path);
    bool const sent = !data.isEmpty()
                      && sendFileBytes(socketId, FileType::ProcessorStatus, QFileInfo(path).fileName(), data, metadata);
    if (!sent) {
        log(131, QStringLiteral("Cannot send a status archive"));
        CancelFileTransferPacket const cancel;
        reply(socketId, &cancel);
    }
}
