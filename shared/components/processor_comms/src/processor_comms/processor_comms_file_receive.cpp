#include "processor_comms.h"

#include "file_chunk_packet.h"
#include "file_header_packet.h"
#include "processor_comms_delegate.h"
#include "processor_comms_trace.h"

#include <os/debug.h>

// Receiving a file from the connected peer: a header, then chunks numbered
// from 0 whose lengths add up to the announced size. One file at a time; all
// of it runs on the GUI thread inside packet dispatch.
void ProcessorComms::receiveFilePacket(int socketId, ProcessorCommsPacket const& packet)
{
    if (packet.packetType() == FileHeaderPacket::TypeCode) {
        auto const& header = static_cast<FileHeaderPacket const&>(packet);
        // A new header ends the file before it, whoever sent it.
        abandonFileReceive();
        if (socketId != m_peer)
            return;
        if (_trace_ProcessorFTP >= 1)
            _gDebugTrace(_trace_ProcessorFTP, "Receiving file %s of %u bytes\n", qPrintable(header.name),
                         unsigned(header.size));
        m_fileReceiveSocket = socketId;
        m_fileBytesRemaining = header.size;
        m_nextChunkNumber = 0;
        bool const accepted =
            m_delegate && m_delegate->handleIncomingFile(FileType(header.fileType), header.name, header.size,
                                                         header.metadata);
        if (!accepted) {
            m_fileReceiveSocket = SocketIds::NoConnection;
            m_fileBytesRemaining = 0;
        } else if (header.size == 0) {
            // No chunk will come: an accepted empty file is complete now.
            m_fileReceiveSocket = SocketIds::NoConnection;
            m_delegate->handleIncomingFileComplete(true);
        }
        return;
    }

    auto const& chunk = static_cast<FileChunkPacket const&>(packet);
    if (!isReceivingFile() || socketId != m_fileReceiveSocket)
        return;
    if (chunk.sequence != m_nextChunkNumber) {
        if (_trace_ProcessorFTP >= 1)
            _gDebugTrace(_trace_ProcessorFTP, "File chunk %u arrived where %u was expected\n", unsigned(chunk.sequence),
                         unsigned(m_nextChunkNumber));
        abandonFileReceive();
        return;
    }
    m_nextChunkNumber = quint16(chunk.sequence + 1);
    quint32 const length = quint32(chunk.data.size());
    if (length > m_fileBytesRemaining) {
        if (_trace_ProcessorFTP >= 1)
            _gDebugTrace(_trace_ProcessorFTP, "File chunk of %u bytes where %u remain\n", unsigned(length),
                         unsigned(m_fileBytesRemaining));
        abandonFileReceive();
        return;
    }
    if (!m_delegate || !m_delegate->handleIncomingFileData(chunk.data.constData(), length)) {
        abandonFileReceive();
        return;
    }
    m_fileBytesRemaining -= length;
    if (m_fileBytesRemaining == 0) {
        m_fileReceiveSocket = SocketIds::NoConnection;
        m_delegate->handleIncomingFileComplete(true);
    }
}

void ProcessorComms::abortFileReceive()
{
    m_fileReceiveSocket = SocketIds::NoConnection;
    m_fileBytesRemaining = 0;
    if (m_delegate)
        m_delegate->handleIncomingFileComplete(false);
}

void ProcessorComms::abandonFileReceive()
{
    if (isReceivingFile())
        abortFileReceive();
}
