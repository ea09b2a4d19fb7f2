#include "processor_comms.h"

#include "comm_message_packet.h"

// Replication fragments from the peer. Until the replication conduit is in
// place they are consumed here and reach no one.
void ProcessorComms::receiveCommMessage(CommMessagePacket const& /*packet*/) {}
