#pragma once

#include "processor_comms_packet.h"

#include <QString>

// A message for the user from the processor, shown under its caption.
class AlertMessagePacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 8;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    // Caption of the message.
    QString title;
    // Message text.
    QString text;
};
