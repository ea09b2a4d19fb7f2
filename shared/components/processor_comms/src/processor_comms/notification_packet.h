#pragma once

#include "processor_comms_packet.h"

#include <QString>
#include <QUuid>

// A notification from the processor; a later one with the same id replaces it.
class NotificationPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 197;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    QUuid id;
    QString text;
    // Notification type (1 information, 2 warning, 3 error).
    qint32 kind = 0;
};
