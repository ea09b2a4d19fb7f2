#pragma once

#include "processor_comms_packet.h"

#include <QString>

// The processor's answer to an open request: result 0 opened, any other
// value not opened, and the project's name.
class ProjectOpenedPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 130;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    quint8 result = 0;
    QString name;
};
