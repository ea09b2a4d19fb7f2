#include "processor_comms.h"

#include "processor_comms_packet.h"

// Receiving files over a connection. Until file receiving is in place, a
// file's header and chunks are consumed here and reach no one.
void ProcessorComms::receiveFilePacket(int /*socketId*/, ProcessorCommsPacket const& /*packet*/) {}

void ProcessorComms::abortFileReceive()
{
    m_fileReceiveSocket = SocketIds::NoConnection;
    m_fileBytesRemaining = 0;
    m_nextChunkNumber = 0;
}
