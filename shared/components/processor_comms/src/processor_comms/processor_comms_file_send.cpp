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

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A chunk on the wire: the packet header, the chunk number and the length,
// then the bytes.
constexpr int kChunkPacketHeader = ProcessorCommsPacket::HeaderSize + 4;
constexpr int kChunkPacketSize = kChunkPacketHeader + ProcessorComms::fileChunkSize;
// Chunks laid out behind each other and handed to the socket in one call: the
// bytes on the wire are those of one send per chunk, without a system call,
// an allocation and a copy for every kilobyte.
constexpr int kChunksPerWrite = 64;

// Lays out the chunk packet of `data` at `out`; the same bytes as
// FileChunkPacket::serialise().
void layOutChunk(char* out, quint16 sequence, char const* data, int length)
{
    qToLittleEndian<quint32>(ProcessorCommsPacket::Magic, out);
    qToBigEndian<quint16>(quint16(FileChunkPacket::TypeCode), out + 4);
    qToBigEndian<quint16>(quint16(4 + length), out + 6);
    qToBigEndian<quint16>(sequence, out + 8);
    qToBigEndian<quint16>(quint16(length), out + 10);
    std::memcpy(out + kChunkPacketHeader, data, std::size_t(length));
}

} // namespace

// Sending a file holds the calling thread for the whole file; no events are
// processed here between chunks. A heartbeat on the peer's main connection
// is paused meanwhile, as the peer's answers queue behind the file; a
// separate heartbeat connection keeps running on its own thread.
bool ProcessorComms::sendFile(unsigned int target, FileType type, QString const& path, QByteArray const& extra,
                              ProgressHandler* progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file.size() == 0)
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

    // One buffer for the file's bytes and one for the packets, for the whole file.
    std::vector<char> bytes(std::size_t(kChunksPerWrite) * fileChunkSize);
    std::vector<char> packets(std::size_t(kChunksPerWrite) * kChunkPacketSize);
    quint16 sequence = 0;
    quint32 sent = 0;
    bool result = true;
    bool connectionFailed = false;
    bool readFailed = false;

    // Hands the laid-out chunks to the connection. Each chunk's send begins
    // as before a chunk of its own: with a wait for room of at most
    // fileSendReadyTimeoutMs; a chunk the socket took in part is finished by
    // sendData, each of its waits bounded by fileChunkTimeoutMs (a failure
    // there queues the removal of the connection).
    auto const write = [&](int length) {
        int done = 0;
        while (done < length) {
            if (!isSendReady(target, fileSendReadyTimeoutMs))
                return false;
            // Under the lock, as every send: another thread's packet goes
            // between chunks, never into one.
            std::lock_guard<CriticalSection> lock(m_connectionLock);
            Socket socket = getSocket(int(target));
            NetAddress const remote = socket.isValid() ? socket.getRemoteAddress() : NetAddress();
            if (remote.getIp() == 0 || remote.getPort() == 0)
                return false;
            long const n = socket.send(reinterpret_cast<unsigned char const*>(packets.data()) + done,
                                       static_cast<unsigned long>(length - done));
            int const chunkEnd = std::min(length, (done / kChunkPacketSize + 1) * kChunkPacketSize);
            if (n < 0) {
                // sendData reports the failure of the chunk.
                sendData(socket, QByteArray::fromRawData(packets.data() + done, chunkEnd - done), fileChunkTimeoutMs);
                return false;
            }
            done += int(n);
            if (done % kChunkPacketSize != 0 && done < length) {
                int const end = std::min(length, (done / kChunkPacketSize + 1) * kChunkPacketSize);
                if (!sendData(socket, QByteArray::fromRawData(packets.data() + done, end - done), fileChunkTimeoutMs))
                    return false;
                done = end;
            }
        }
        return true;
    };

    while (sent < size && result) {
        // Never more than was announced, should the file grow meanwhile.
        qint64 const wanted = std::min<qint64>(qint64(bytes.size()), qint64(size - sent));
        qint64 got = 0;
        while (got < wanted) {
            qint64 const read = file.read(bytes.data() + got, wanted - got);
            if (read <= 0)
                break;
            got += read;
        }
        // Fewer bytes than announced (or a read error): what was read goes,
        // then the send fails, as the peer would wait for the rest.
        readFailed = got < wanted;
        int laidOut = 0;
        for (qint64 offset = 0; offset < got; offset += fileChunkSize) {
            int const length = int(std::min<qint64>(fileChunkSize, got - offset));
            layOutChunk(packets.data() + laidOut, sequence, bytes.data() + offset, length);
            laidOut += kChunkPacketHeader + length;
            if (_trace_ProcessorComms >= ProcessorCommsPacket::packetTypeTraceLevel(FileChunkPacket::TypeCode))
                _gDebugTrace(_trace_ProcessorComms, "[Remote]Sending packet %s size %d\n",
                             ProcessorCommsPacket::typeStr(FileChunkPacket::TypeCode), kChunkPacketHeader + length);
            ++sequence;
            sent += quint32(length);
            if (progress) {
                progress->progress(sent);
                // The chunk in flight is the last one.
                if (progress->isCancelled()) {
                    result = false;
                    break;
                }
            }
        }
        if (laidOut > 0 && !write(laidOut)) {
            result = false;
            connectionFailed = true;
            break;
        }
        if (readFailed && result) {
            Logging::_gLog(Logging::UserError, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
            result = false;
        }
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
