#include "processor_comms.h"

#include "file_chunk_packet.h"
#include "file_header_packet.h"
#include "payloadless_packet.h"
#include "processor_comms_trace.h"

#include <gorvik_core/progress_handler.h>
#include <halcyte_objects/vocabulary/file_type.h>
#include <os/debug.h>
#include <os/logging.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>

// Sending a file holds the calling thread for the whole file; no events are
// processed here between chunks. A heartbeat on the peer's main connection
// is paused meanwhile, as the peer's answers queue behind the file; a
// separate heartbeat connection keeps running on its own thread.
bool ProcessorComms::sendFile(unsigned int target, FileType type, QString const& path, QByteArray const& extra,
                              ProgressHandler* progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    if (file.size() > qint64(0xFFFFFFFFu)) {
        Logging::_gLog(Logging::UserError, QStringLiteral("Cannot send %1: a file of 4 GiB or more cannot be sent")
                                               .arg(QFileInfo(path).fileName()));
        return false;
    }
    if (int(target) == SocketIds::ConnectedPeer)
        target = unsigned(m_peer);

    quint32 const size = quint32(file.size());
    FileHeaderPacket header;
    header.fileType = quint8(type);
    header.name = QFileInfo(path).fileName();
    header.size = size;
    header.metadata = extra;
    if (!sendPacket(target, &header, packetTimeoutMs))
        return false;
    if (_trace_ProcessorFTP >= 1)
        _gDebugTrace(_trace_ProcessorFTP, "Sending file %s of %u bytes\n", qPrintable(header.name), unsigned(size));

    if (progress)
        progress->clearCancel();
    stopHeartbeatTimer();
    if (progress)
        progress->start(size);

    char buffer[fileChunkSize];
    FileChunkPacket chunk;
    quint32 sent = 0;
    bool result = true;
    bool connectionFailed = false;
    while (sent < size) {
        // Never more than was announced, should the file grow meanwhile.
        qint64 const read = file.read(buffer, std::min<qint64>(fileChunkSize, qint64(size - sent)));
        if (read <= 0) {
            // Fewer bytes than announced (or a read error): the peer would
            // wait for the rest, so the send has failed.
            Logging::_gLog(Logging::UserError, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
            result = false;
            break;
        }
        if (!isSendReady(target, fileSendReadyTimeoutMs)) {
            result = false;
            connectionFailed = true;
            break;
        }
        chunk.data = QByteArray::fromRawData(buffer, int(read));
        if (!sendPacket(target, &chunk, fileChunkTimeoutMs)) {
            result = false;
            connectionFailed = true;
            break;
        }
        sent += quint32(read);
        if (progress) {
            progress->progress(sent);
            if (progress->isCancelled()) {
                result = false;
                break;
            }
        }
        ++chunk.sequence;
    }

    // A send given up while the connection still works (a cancel, a file
    // that could not be read) tells the peer, which would otherwise wait
    // for the rest of a file that is never coming. Over a connection that
    // failed nothing more can go.
    if (!result && !connectionFailed) {
        CancelFileTransferPacket const cancel;
        sendPacket(target, &cancel, packetTimeoutMs);
    }
    startHeartbeatTimer();
    if (progress)
        progress->finish();
    return result;
}
