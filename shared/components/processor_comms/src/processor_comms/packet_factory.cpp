#include "packet_factory.h"

PacketFactory::PacketFactory(ProcessorCommsPacket::Type type, Creator creator)
{
    factories()[type] = creator;
}

ProcessorCommsPacket* PacketFactory::create(ProcessorCommsPacket::Type type)
{
    auto const& table = factories();
    auto const found = table.find(type);
    if (found == table.end() || !found->second)
        return nullptr;
    return found->second();
}

// A function-local table, so that registrations in any translation unit find
// it constructed whatever the order of static initialisation.
std::map<ProcessorCommsPacket::Type, PacketFactory::Creator>& PacketFactory::factories()
{
    static std::map<ProcessorCommsPacket::Type, Creator> table;
    return table;
}
