#pragma once

#include "processor_comms_packet.h"

#include <QString>

// Asks the processor to send a test e-mail notification.
class TestNotificationEventRequestPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 223;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    QString smtpServer;
    QString emailAddress;
};
