/*
 * Streams the two strings and then the result flag, all untagged, so a field added or moved in
 * read() needs the same change in write().
 */
#include "test_notification_response_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool TestNotificationResponsePacket::read(InStream& in)
{
    in >> smtpServer >> emailAddress >> result;
    return true;
}

bool TestNotificationResponsePacket::write(OutStream& out) const
{
    out << smtpServer << emailAddress << result;
    return true;
}

ProcessorCommsPacket* TestNotificationResponsePacket::create()
{
    return new TestNotificationResponsePacket;
}
