#pragma once

#include "processor_comms_packet.h"

#include <map>

// Turns a type code into a new, empty packet. Each packet class defines one
// static registration object (`<Class>_factory`) whose construction stores
// its creator; all of them run before main, and the table is only read
// afterwards, by any thread, without a lock.
class PacketFactory
{
public:
    using Creator = ProcessorCommsPacket* (*)();

    // Registers the creator under the code; a later registration of the same
    // code replaces the earlier one.
    PacketFactory(ProcessorCommsPacket::Type type, Creator creator);

    // A new packet of the code with default fields, or null when no creator is
    // registered; the caller owns it.
    static ProcessorCommsPacket* create(ProcessorCommsPacket::Type type);

    // The registered creators, by type code.
    static std::map<ProcessorCommsPacket::Type, Creator>& factories();
};

// Defines the registration object of a packet class, `<Class>_factory`, at
// namespace scope in one .cpp of the class.
#define QV_REGISTER_PACKET(Class) PacketFactory Class##_factory(Class::TypeCode, &Class::create)
