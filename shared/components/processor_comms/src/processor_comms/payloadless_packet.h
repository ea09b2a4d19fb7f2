#pragma once

#include "processor_comms_packet.h"

// A packet whose type says all: no payload fields, so reading and writing do
// nothing and succeed, and the header's length is 0. Each such type is one
// instance, named by an alias after its type (DisconnectPacket and so on).
template <ProcessorCommsPacket::Type Code>
class PayloadlessPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = Code;

    Type packetType() const override { return Code; }
    bool read(InStream&) override { return true; }
    bool write(OutStream&) const override { return true; }

    static ProcessorCommsPacket* create() { return new PayloadlessPacket; }
};

// Connection and session.
using DisconnectPacket = PayloadlessPacket<3>;
using HeartbeatRequestPacket = PayloadlessPacket<15>;
using HeartbeatResponsePacket = PayloadlessPacket<16>;
using ProcessorAtrributesRequestPacket = PayloadlessPacket<211>;
using HeartbeatCommsIdPacket = PayloadlessPacket<213>;
using ProcessorPropertiesRequestPacket = PayloadlessPacket<214>;
using DateTimeRequestPacket = PayloadlessPacket<215>;
using SessionDataRequestPacket = PayloadlessPacket<221>;

// Projects, files and the shared lists.
using CancelFileTransferPacket = PayloadlessPacket<6>;
using ProjectSyncedPacket = PayloadlessPacket<132>;
using ProjectClosedPacket = PayloadlessPacket<135>;
using ProjectClosedAckPacket = PayloadlessPacket<154>;
using FilePendingPacket = PayloadlessPacket<203>;
using ProjectLibraryRequestPacket = PayloadlessPacket<216>;
using ProjectLibrarySentPacket = PayloadlessPacket<217>;
using ProcessorFirmwareLibraryRequestPacket = PayloadlessPacket<218>;
using ProcessorFirmwareLibrarySentPacket = PayloadlessPacket<219>;
