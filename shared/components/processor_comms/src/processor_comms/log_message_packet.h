#pragma once

#include "processor_comms_packet.h"

#include <QDateTime>
#include <QString>

// One entry of the processor's log.
class LogMessagePacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 140;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    // Log level as the log model takes it.
    quint32 level = 0;
    // Time stamp of the entry.
    QDateTime time;
    // Message.
    QString text;
};
