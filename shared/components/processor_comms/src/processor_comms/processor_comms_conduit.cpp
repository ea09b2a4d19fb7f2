#include "processor_comms.h"

#include "comm_message_conduit.h"
#include "comm_message_packet.h"

// Replication fragments from the peer go to the conduit, which joins them.
void ProcessorComms::receiveCommMessage(CommMessagePacket const& packet)
{
    m_conduit->buildMessage(packet.messageId, packet.messageSize, packet.data);
}
