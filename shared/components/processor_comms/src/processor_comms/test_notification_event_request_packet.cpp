/*
 * Streams the packet's two strings untagged, server first and address second, so read() and
 * write() must keep the same order to understand each other.
 */
#include "test_notification_event_request_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool TestNotificationEventRequestPacket::read(InStream& in)
{
    in >> smtpServer >> emailAddress;
    return true;
}

bool TestNotificationEventRequestPacket::write(OutStream& out) const
{
    out << smtpServer << emailAddress;
    return true;
}

ProcessorCommsPacket* TestNotificationEventRequestPacket::create()
{
    return new TestNotificationEventRequestPacket;
}
