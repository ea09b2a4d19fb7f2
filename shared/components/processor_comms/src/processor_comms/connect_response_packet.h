#pragma once

#include "processor_comms_packet.h"

#include <QString>

// The processor's answer to a connect request. After the result byte comes
// the hardware status when the result is HardwareStatusResult, otherwise a
// text (for an accepted session the name of the open project).
class ConnectResponsePacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 2;
    static constexpr quint8 HardwareStatusResult = 4;

    Type packetType() const override { return TypeCode; }
    // Follows the result byte just read: result 4 reads the status and
    // leaves the text alone; any other result reads the text and clears the
    // status.
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    quint8 result = 0;
    quint32 hardwareStatus = 0;
    QString text;
};
