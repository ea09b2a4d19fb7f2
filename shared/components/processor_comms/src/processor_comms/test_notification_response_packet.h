#pragma once

#include "processor_comms_packet.h"

#include <QString>

// The outcome of a test e-mail notification.
class TestNotificationResponsePacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 225;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    QString smtpServer;
    QString emailAddress;
    // The test message was sent.
    bool result = false;
};
