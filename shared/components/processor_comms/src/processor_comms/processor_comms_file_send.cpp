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
#include <cerrno>
#include <vector>

#include <sys/socket.h>
#include <sys/uio.h>

namespace {

// A chunk on the wire: the packet header, the chunk number and the length,
// then the bytes.
constexpr int kChunkPacketHeader = ProcessorCommsPacket::HeaderSize + 4;
// Chunks handed to the socket in one gathering call, their headers and the
// file's bytes side by side: the bytes on the wire are those of one send per
// chunk, without a system call, an allocation or a copy for every kilobyte.
// Two pieces per chunk stay well inside the system's limit of 1024.
constexpr int kChunksPerWrite = 256;

// Lays out the header of the chunk packet of `length` bytes at `out`; with
// the bytes behind it, the same bytes as FileChunkPacket::serialise().
void layOutChunkHeader(char* out, quint16 sequence, int length)
{
    qToLittleEndian<quint32>(ProcessorCommsPacket::Magic, out);
    qToBigEndian<quint16>(quint16(FileChunkPacket::TypeCode), out + 4);
    qToBigEndian<quint16>(quint16(4 + length), out + 6);
    qToBigEndian<quint16>(sequence, out + 8);
    qToBigEndian<quint16>(quint16(length), out + 10);
}

// The pieces of a run of chunks (header, bytes, header, bytes...) and how
// far the socket has taken them.
class ChunkRun
{
public:
    void clear()
    {
        m_pieces.clear();
        m_next = 0;
    }
    void add(char const* header, char const* data, int length)
    {
        m_pieces.push_back({const_cast<char*>(header), std::size_t(kChunkPacketHeader)});
        m_pieces.push_back({const_cast<char*>(data), std::size_t(length)});
    }
    bool done() const { return m_next == m_pieces.size(); }
    // At a chunk's start: no piece of the chunk in flight is partly taken.
    bool atChunkStart() const { return m_next % 2 == 0 && m_taken == 0; }

    // As much as the socket takes at once: the bytes taken, 0 when it had no
    // room, -1 on a failure (errno tells).
    long send(int descriptor)
    {
        msghdr message{};
        message.msg_iov = m_pieces.data() + m_next;
        message.msg_iovlen = m_pieces.size() - m_next;
        ssize_t sent = 0;
        do {
            sent = ::sendmsg(descriptor, &message, MSG_NOSIGNAL);
        } while (sent < 0 && errno == EINTR);
        if (sent < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
        advance(std::size_t(sent));
        return long(sent);
    }

    // The rest of the chunk in flight, copied, and the run moved past it.
    QByteArray takeRestOfChunk()
    {
        QByteArray rest;
        std::size_t const end = std::min(m_pieces.size(), (m_next / 2 + 1) * 2);
        for (std::size_t i = m_next; i < end; ++i)
            rest.append(static_cast<char const*>(m_pieces[i].iov_base), int(m_pieces[i].iov_len));
        advance(std::size_t(rest.size()));
        return rest;
    }

private:
    void advance(std::size_t count)
    {
        while (count > 0 && m_next < m_pieces.size()) {
            iovec& piece = m_pieces[m_next];
            std::size_t const step = std::min(count, piece.iov_len);
            piece.iov_base = static_cast<char*>(piece.iov_base) + step;
            piece.iov_len -= step;
            m_taken += step;
            count -= step;
            if (piece.iov_len == 0) {
                ++m_next;
                m_taken = 0;
            }
        }
    }

    std::vector<iovec> m_pieces;
    std::size_t m_next = 0;
    std::size_t m_taken = 0;
};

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

    // One buffer for the file's bytes and one for the chunks' headers, for the whole file.
    std::vector<char> bytes(std::size_t(kChunksPerWrite) * fileChunkSize);
    std::vector<char> headers(std::size_t(kChunksPerWrite) * kChunkPacketHeader);
    ChunkRun run;
    quint16 sequence = 0;
    quint32 sent = 0;
    bool result = true;
    bool connectionFailed = false;
    bool readFailed = false;

    // Hands the run to the connection. Each chunk's send is bounded as
    // before a chunk of its own: a wait for room of at most
    // fileSendReadyTimeoutMs when the socket has none; a chunk the socket
    // took in part is finished by sendData, each of its waits bounded by
    // fileChunkTimeoutMs (a failure there queues the removal of the
    // connection).
    auto const write = [&] {
        while (!run.done()) {
            long taken = 0;
            {
                // Under the lock, as every send: another thread's packet goes
                // between chunks, never into one.
                std::lock_guard<CriticalSection> lock(m_connectionLock);
                Socket socket = getSocket(int(target));
                NetAddress const remote = socket.isValid() ? socket.getRemoteAddress() : NetAddress();
                if (remote.getIp() == 0 || remote.getPort() == 0)
                    return false;
                taken = run.send(socket.getSocketId());
                if (taken < 0) {
                    // sendData reports the failure of the chunk.
                    sendData(socket, run.takeRestOfChunk(), fileChunkTimeoutMs);
                    return false;
                }
                if (!run.atChunkStart() && !sendData(socket, run.takeRestOfChunk(), fileChunkTimeoutMs))
                    return false;
            }
            if (taken == 0 && !isSendReady(target, fileSendReadyTimeoutMs))
                return false;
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
        run.clear();
        char* header = headers.data();
        for (qint64 offset = 0; offset < got; offset += fileChunkSize) {
            int const length = int(std::min<qint64>(fileChunkSize, got - offset));
            layOutChunkHeader(header, sequence, length);
            run.add(header, bytes.data() + offset, length);
            header += kChunkPacketHeader;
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
        if (!write()) {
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
