/*
 * Writes and reads three fields with no tags around them, so both directions must keep the same
 * field order.
 */
#include "notification_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool NotificationPacket::read(InStream& in)
{
    in >> id >> text >> kind;
    return true;
}

bool NotificationPacket::write(OutStream& out) const
{
    out << id << text << kind;
    return true;
}

ProcessorCommsPacket* NotificationPacket::create()
{
    return new NotificationPacket;
}
